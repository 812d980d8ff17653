#include "gl/world_renderer.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <unordered_map>

#include "gl/pattern_textures.h"

namespace canopy::desktop {
namespace {

constexpr int kMaxLights = 4;
// A model whose bounding sphere is under this many pixels in radius on the target it is drawn
// to takes its far cut, and under the second its tiny one: the software rasteriser pays for
// every triangle, however few pixels it covers.
constexpr float kFarPixels = 24.0f;
constexpr float kTinyPixels = 6.0f;
// Frames a shadow caster stands unmoved before it joins the shadow drawn once and kept.
constexpr int kSteadyFrames = 30;

render::Cut cutFor(float radiusPixels) {
    return radiusPixels < kTinyPixels  ? render::Cut::Tiny
           : radiusPixels < kFarPixels ? render::Cut::Far
                                       : render::Cut::Near;
}

// All lighting is worked out per vertex (models are tessellated finely enough for the lamps'
// falloff): the ambient, the room lights, the main light with its highlight. The pixel stage
// only lays the pattern, darkens the main light where its shadow map says so, fogs and tone
// maps: the software rasteriser pays for every pixel-stage instruction at every pixel.
// The vertex inputs both programs share: the model's corner and the instance's transform.
#define CANOPY_INSTANCE_INPUTS                  \
    "layout(location = 0) in vec3 aPosition;\n" \
    "layout(location = 2) in vec4 iModel0;\n"   \
    "layout(location = 3) in vec4 iModel1;\n"   \
    "layout(location = 4) in vec4 iModel2;\n"   \
    "layout(location = 5) in vec4 iModel3;\n"

const char* kVertexShader = CANOPY_INSTANCE_INPUTS R"(
layout(location = 1) in vec3 aNormal;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iEmission;
layout(location = 8) in vec4 iParams;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform vec3 uEye;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec2 uFog;
uniform vec4 uLightPosition[4];  // xyz, w 1 / range^2; 0 is the main light
uniform vec4 uLightColor[4];     // rgb, black for no light
// Packed four to a vector: the software rasteriser interpolates every varying at every pixel.
out vec4 vAmbient;    // sky, ground and the other lights, times the albedo, plus the glow; alpha
out vec4 vMain;       // the main light times the albedo, plus its highlight; fog
#ifdef PATTERNED
out vec3 vPattern;    // uv, layer
#endif
out vec3 vShadow;

vec3 pointLight(int i, vec3 world, vec3 n, out vec3 l) {
    vec3 d = uLightPosition[i].xyz - world;
    float r2 = dot(d, d);
    float f = clamp(1.0 - r2 * uLightPosition[i].w, 0.0, 1.0);
    l = d * inversesqrt(max(r2, 1e-6));
    float nl = dot(n, l);
    // Wrapped a little round the terminator, and on thin surfaces (leaves) let through from
    // behind: a leaf lit from above shows a softer green underneath, not black.
    float facing = max((nl + 0.25) / 1.25, 0.0) + iParams.z * max(-nl, 0.0);
    return uLightColor[i].rgb * (f * f / (1.0 + r2) * facing);
}

void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // The inverse transpose of rotation times scale, without an inverse per vertex.
    mat3 m = mat3(model);
    vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vec3 n = normalize(m * (aNormal / max(s2, vec3(1e-8))));
    vec3 toEye = uEye - world.xyz;
    float distance = length(toEye);
    vec3 v = toEye / max(distance, 1e-4);
    // Both faces are drawn: light a face from the side the eye is on.
    if (dot(n, v) < 0.0) n = -n;
    vec3 l;
    vec3 other = mix(uGround, uSky, 0.5 + 0.5 * n.y) + pointLight(1, world.xyz, n, l) +
                 pointLight(2, world.xyz, n, l) + pointLight(3, world.xyz, n, l);
    vec3 main = pointLight(0, world.xyz, n, l);
    float roughness = iEmission.a;
    // Broad enough for the corners of the models to carry it: a narrow highlight worked out
    // per corner shows the triangles as blotches.
    float shininess = mix(20.0, 3.0, roughness);
    float nh = max(dot(n, normalize(l + v)), 0.0);
    // Schlick's stand-in for pow(n.h, shininess).
    float highlight = nh / (shininess - shininess * nh + nh) * (1.0 - roughness) * (1.0 - roughness);
    float fog = clamp((distance - uFog.x) / (uFog.y - uFog.x), 0.0, 0.7);
    vAmbient = vec4(iColor.rgb * other + iEmission.rgb, iColor.a);
    vMain = vec4(iColor.rgb * main + uLightColor[0].rgb * (0.5 * highlight) * step(0.0, dot(n, l)),
                 fog);
#ifdef PATTERNED
    // The pattern is laid along the face's main axis in world metres.
    vec3 an = abs(n);
    vec2 uv = an.y >= an.x && an.y >= an.z ? world.xz : (an.x >= an.z ? world.zy : world.xy);
    vPattern = vec3(uv * iParams.y, iParams.x);
#endif
    // Looked up a little off the surface, towards its light side: no self-shadowing stripes.
    vec4 shadow = uShadowMatrix * vec4(world.xyz + n * 0.04, 1.0);
    vShadow = shadow.xyz / shadow.w;
    gl_Position = uViewProjection * world;
}
)";

const char* kFragmentShader = R"(
in vec4 vAmbient;
in vec4 vMain;
#ifdef PATTERNED
in vec3 vPattern;
uniform lowp sampler2DArray uPatterns;
#endif
in vec3 vShadow;
uniform vec3 uFogColor;
uniform float uExposure;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowOn;
uniform float uShadowTexel;
layout(location = 0) out vec4 fragColor;

void main() {
    // Two filtered lookups a texel and a half apart across the diagonal: a soft edge, not the
    // stairs of the map's texels (four cost a tenth of a software frame more for little).
    vec3 at = vec3(vShadow.xy, vShadow.z - 0.002);
    float lit = 0.5 * (texture(uShadowMap, at + vec3(uShadowTexel * vec2(-0.75, 0.75), 0.0)) +
                       texture(uShadowMap, at + vec3(uShadowTexel * vec2(0.75, -0.75), 0.0)));
    float visible = 1.0 - uShadowOn * 0.6 * (1.0 - lit);
    vec3 colour = vAmbient.rgb + vMain.rgb * visible;
#ifdef PATTERNED
    colour *= texture(uPatterns, vPattern).rgb * 2.0;
#endif
    colour = mix(colour, uFogColor, vMain.w) * uExposure;
    // A filmic curve that keeps bright colours' hue; the square root stands in for sRGB's 2.2.
    colour = colour * (2.51 * colour + 0.03) / (colour * (2.43 * colour + 0.59) + 0.14);
    fragColor = vec4(sqrt(clamp(colour, 0.0, 1.0)), vAmbient.a);
}
)";

// The program for items with a pattern; the one without skips its varyings and its lookup.
const char* kPatternedDefine = "#define PATTERNED\n";

const char* kDepthVertexShader = CANOPY_INSTANCE_INPUTS R"(
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0));
}
)";

const char* kDepthFragmentShader = R"(
void main() {}
)";

// The world drawn at a share of the window, laid over the window as one textured rectangle of
// two triangles in a list: the software rasteriser takes such a pair for a rectangle and fills
// it whole, where a strip or a scaling blit goes triangle by triangle.
const char* kPresentVertexShader = R"(
out vec2 vUv;
const vec2 corners[6] = vec2[6](vec2(0.0, 0.0), vec2(1.0, 0.0), vec2(1.0, 1.0),
                                vec2(0.0, 0.0), vec2(1.0, 1.0), vec2(0.0, 1.0));
void main() {
    vUv = corners[gl_VertexID];
    gl_Position = vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Anti-aliasing and sharpening in one pass at the world's own size, before the smoothed copy
// up to the window: where the four 2 x 2 corners around a pixel differ in brightness the pixel
// is blended along the edge's direction (which steps the stairs of a slanted edge into a ramp);
// elsewhere it is sharpened against their mean, held within their range so nothing rings,
// which gives back the detail the copy's filtering takes. The pixel's 3 x 3 neighbours are read
// unfiltered (a software rasteriser fetches a texel for a quarter of a filtered lookup), the
// corners and the short blend along the edge are worked out from them, and only the long blend
// reaches further with two filtered lookups. No branch: a software rasteriser runs both sides
// of one anyway.
const char* kSmoothFragmentShader = R"(
in vec2 vUv;
uniform lowp sampler2D uTexture;
uniform vec2 uTexel;
uniform ivec2 uLast;  // the texture's last column and row
uniform float uSharpen;
layout(location = 0) out vec4 fragColor;
vec3 at(ivec2 c, int x, int y) {
    return texelFetch(uTexture, clamp(c + ivec2(x, y), ivec2(0), uLast), 0).rgb;
}
void main() {
    ivec2 c = ivec2(gl_FragCoord.xy);
    vec3 m = at(c, 0, 0);
    vec3 l = at(c, -1, 0), r = at(c, 1, 0), d = at(c, 0, -1), u = at(c, 0, 1);
    vec3 ld = at(c, -1, -1), rd = at(c, 1, -1), lu = at(c, -1, 1), ru = at(c, 1, 1);
    vec3 nw = 0.25 * (ld + d + l + m), ne = 0.25 * (d + rd + m + r);
    vec3 sw = 0.25 * (l + m + lu + u), se = 0.25 * (m + r + u + ru);
    const vec3 w = vec3(0.299, 0.587, 0.114);
    float lnw = dot(nw, w), lne = dot(ne, w), lsw = dot(sw, w), lse = dot(se, w);
    float lm = dot(m, w);
    float lo = min(lm, min(min(lnw, lne), min(lsw, lse)));
    float hi = max(lm, max(max(lnw, lne), max(lsw, lse)));
    vec2 dir = vec2((lsw + lse) - (lnw + lne), (lnw + lsw) - (lne + lse));
    float reduce = max((lnw + lne + lsw + lse) * 0.03125, 0.0078125);
    dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), -8.0, 8.0);
    // A sixth of the way along the edge each side, filtered from the neighbours: the two
    // lookups' sum weighs the row, the column and one diagonal pair by how far each reaches.
    vec2 f = min(abs(dir) * (1.0 / 6.0), 1.0);
    vec3 diagonal = dir.x * dir.y >= 0.0 ? ld + ru : rd + lu;
    vec3 near = (1.0 - f.x) * (1.0 - f.y) * m + 0.5 * f.x * (1.0 - f.y) * (l + r) +
                0.5 * (1.0 - f.x) * f.y * (d + u) + 0.5 * f.x * f.y * diagonal;
    vec3 far = 0.5 * near + 0.25 * (texture(uTexture, vUv - dir * 0.5 * uTexel).rgb +
                                    texture(uTexture, vUv + dir * 0.5 * uTexel).rgb);
    // The wider blend unless it reaches past the edge into something else.
    float lf = dot(far, w);
    vec3 along = mix(far, near, float(lf < lo || lf > hi));
    vec3 mean = 0.25 * (nw + ne + sw + se);
    vec3 sharp = clamp(m + (m - mean) * uSharpen, min(min(nw, ne), min(sw, se)),
                       max(max(nw, ne), max(sw, se)));
    float edge = step(max(0.06, hi * 0.15), hi - lo);
    fragColor = vec4(mix(sharp, along, edge), 1.0);
}
)";

// The six planes of a view-projection, normalised, pointing inwards.
std::array<Vec4, 6> planesOf(const glm::mat4& m) {
    std::array<Vec4, 6> p{};
    const glm::mat4 t = glm::transpose(m);
    p[0] = t[3] + t[0];
    p[1] = t[3] - t[0];
    p[2] = t[3] + t[1];
    p[3] = t[3] - t[1];
    p[4] = t[3] + t[2];
    p[5] = t[3] - t[2];
    for (Vec4& q : p) q /= glm::length(Vec3(q));
    return p;
}

bool inside(const std::array<Vec4, 6>& planes, Vec3 c, float r) {
    for (const Vec4& p : planes)
        if (glm::dot(Vec3(p), c) + p.w < -r) return false;
    return true;
}

// Closed models: only their outer faces can be seen, so the back faces are culled (half the
// triangles and, inside each model, no hidden face shaded before the one in front of it).
// Open ones (leaves, hair, shades, the pot with its inner wall, the soil, planes) show both.
bool closedModel(int k) {
    using render::Model;
    switch (static_cast<Model>(k)) {
        case Model::Box:
        case Model::PanelBox:
        case Model::Cylinder:
        case Model::Sphere:
        case Model::Capsule:
        case Model::Stem:
        case Model::Bud:
        case Model::Bottle:
        case Model::Limb:
        case Model::Torso:
        case Model::Head:
            return true;
        default:
            return false;
    }
}

// Winds every triangle of a closed model counter-clockwise seen from outside: first along its
// corners' normals, then all of them over if the normals pointed inwards (a negative volume).
void windOutwards(std::vector<render::MeshVertex>& v) {
    float volume = 0;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        const Vec3 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
        const Vec3 n = v[i].normal + v[i + 1].normal + v[i + 2].normal;
        if (glm::dot(glm::cross(b - a, c - a), n) < 0) std::swap(v[i + 1], v[i + 2]);
        volume += glm::dot(v[i].position, glm::cross(v[i + 1].position, v[i + 2].position));
    }
    if (volume < 0)
        for (size_t i = 0; i + 2 < v.size(); i += 3) std::swap(v[i + 1], v[i + 2]);
}

bool mirrors(const glm::mat4& m) {
    return glm::determinant(glm::mat3(m)) < 0;
}

// The winding outer faces show on screen through a view-projection: counter-clockwise for GL's
// usual right-handed camera, clockwise through one that mirrors (the game's camera looks along
// +z). `mirrored` turns it for instances whose own transform mirrors.
GLenum frontFaceOf(const glm::mat4& viewProjection, bool mirrored) {
    return mirrors(viewProjection) != mirrored ? GL_CCW : GL_CW;
}

std::uint64_t mixKey(std::uint64_t key, const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) key = (key ^ p[i]) * 1099511628211ull;
    return key;
}

// A floor, ceiling or wall: large across two of its axes (a long shelf or counter is large
// across one, and its shadow is what grounds it).
bool sheetOfRoom(const glm::mat4& world) {
    std::array<float, 3> size{glm::length(Vec3(world[0])), glm::length(Vec3(world[1])),
                              glm::length(Vec3(world[2]))};
    std::sort(size.begin(), size.end());
    return size[1] > 2.5f;
}

// A depth texture that sampling compares against, with a framebuffer to draw it; false (and
// nothing made) when the context cannot draw into one.
bool makeDepthTarget(GLuint& texture, GLuint& framebuffer, int size) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (!complete) {
        glDeleteFramebuffers(1, &framebuffer);
        framebuffer = 0;
    }
    return complete;
}

// Where the main light looks from: above its room, tilted a little so walls catch shadows.
glm::mat4 shadowViewProjection(const render::PointLight& l) {
    const Vec3 dir = glm::normalize(Vec3(0.25f, -1.0f, 0.35f));
    const Vec3 centre{l.position.x, 0.8f, l.position.z};
    const glm::mat4 view = glm::lookAt(centre - dir * 8.0f, centre, Vec3(0, 0, 1));
    const float h = l.shadowSize * 0.5f;
    return glm::ortho(-h, h, -h, h, 0.5f, 16.0f) * view;
}

}  // namespace

WorldRenderer::~WorldRenderer() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vertices_) glDeleteBuffers(1, &vertices_);
    if (instances_) glDeleteBuffers(1, &instances_);
    if (indices_) glDeleteBuffers(1, &indices_);
    if (patterns_) glDeleteTextures(1, &patterns_);
    if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
    releaseTarget();
    if (presentVao_) glDeleteVertexArrays(1, &presentVao_);
    if (shadowFramebuffer_) glDeleteFramebuffers(1, &shadowFramebuffer_);
    if (stillTexture_) glDeleteTextures(1, &stillTexture_);
    if (stillFramebuffer_) glDeleteFramebuffers(1, &stillFramebuffer_);
}

bool WorldRenderer::init() {
    if (!program_.build(std::string(kPatternedDefine) + kVertexShader,
                        std::string(kPatternedDefine) + kFragmentShader) ||
        !plainProgram_.build(kVertexShader, kFragmentShader))
        return false;
    if (!depthProgram_.build(kDepthVertexShader, kDepthFragmentShader)) return false;
    if (!presentProgram_.build(kPresentVertexShader, kTextureCopyFragmentShader)) return false;
    if (!smoothProgram_.build(kPresentVertexShader, kSmoothFragmentShader)) return false;
    glGenVertexArrays(1, &presentVao_);
    // Whether the window has a depth buffer of its own (a software rasteriser's has none).
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint depthType = GL_NONE, depthBits = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &depthType);
    if (depthType != GL_NONE)
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH,
                                              GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
    while (glGetError() != GL_NO_ERROR) {
    }
    windowDepth_ = depthBits > 0;
    // Every model's triangles with shared corners merged, so the vertex stage shades each
    // corner once (the software rasteriser runs it on one thread).
    std::vector<render::MeshVertex> all;
    std::vector<GLuint> indices;
    auto add = [&](std::vector<render::MeshVertex> v, int k) {
        if (closedModel(k)) windOutwards(v);
        std::unordered_map<std::string, GLuint> seen;
        const ModelRange range{static_cast<GLint>(indices.size()), static_cast<GLsizei>(v.size())};
        for (const render::MeshVertex& m : v) {
            const std::string key(reinterpret_cast<const char*>(&m), sizeof m);
            auto [it, added] = seen.emplace(key, static_cast<GLuint>(all.size()));
            if (added) all.push_back(m);
            indices.push_back(it->second);
        }
        return range;
    };
    for (int k = 0; k < render::kModelCount; ++k) {
        const auto model = static_cast<render::Model>(k);
        for (int c = 0; c < render::kCutCount; ++c) {
            auto cut = render::buildModel(model, static_cast<render::Cut>(c));
            cuts_[static_cast<size_t>(c)][static_cast<size_t>(k)] =
                cut.empty() && c > 0 ? cuts_[static_cast<size_t>(c - 1)][static_cast<size_t>(k)]
                                     : add(std::move(cut), k);
        }
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertices_);
    glGenBuffers(1, &instances_);
    glGenBuffers(1, &indices_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(render::MeshVertex)),
                 all.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(render::MeshVertex),
                          reinterpret_cast<void*>(offsetof(render::MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(render::MeshVertex),
                          reinterpret_cast<void*>(offsetof(render::MeshVertex, normal)));
    for (GLuint a = 2; a < 9; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);

    patterns_ = makePatternTextures();

    // Without depth targets there are simply no shadows.
    if (!makeDepthTarget(shadowTexture_, shadowFramebuffer_, kShadowSize) ||
        !makeDepthTarget(stillTexture_, stillFramebuffer_, kShadowSize)) {
        if (shadowFramebuffer_) glDeleteFramebuffers(1, &shadowFramebuffer_);
        shadowFramebuffer_ = 0;
    }
    return true;
}

void WorldRenderer::collect(const render::RenderModel& model, int height) {
    for (auto& b : opaque_) b.clear();
    for (auto& b : mirrored_) b.clear();
    for (auto& b : twoSided_) b.clear();
    for (auto& b : blended_) b.clear();
    const glm::mat4 viewProjection = model.view.projection * model.view.view;
    const auto planes = planesOf(viewProjection);
    const Vec3 eye = model.view.eye;
    // Pixels on the target per unit of radius over distance.
    const float focal = 0.5f * static_cast<float>(height) * model.view.projection[1][1];
    // Nearest first for the solid ones (the rasteriser skips hidden pixels), farthest first
    // for the see-through ones.
    order_.clear();
    for (size_t i = 0; i < model.items.size(); ++i) {
        const render::Item& it = model.items[i];
        if (!inside(planes, it.centre, it.radius)) continue;
        const float d = glm::length(it.centre - eye);
        order_.emplace_back(it.blended() ? -d : d, static_cast<int>(i));
    }
    std::sort(order_.begin(), order_.end());
    for (const auto& [key, i] : order_) {
        const render::Item& it = model.items[static_cast<size_t>(i)];
        const float d = std::abs(key);
        const Instance inst{it.world[0],
                            it.world[1],
                            it.world[2],
                            it.world[3],
                            it.color,
                            Vec4(it.emission, it.roughness),
                            Vec4(static_cast<float>(it.pattern), it.patternScale,
                                 it.model == render::Model::Leaf ? 0.45f : 0.0f, 0)};
        const int model = static_cast<int>(it.model);
        const size_t k = slotOf(model, it.pattern == render::Pattern::None,
                                cutFor(it.radius / std::max(d, 1e-3f) * focal));
        if (it.blended())
            blended_[k].push_back(inst);
        else if (closedModel(model) &&
                 glm::dot(Vec3(planes[4]), it.centre) + planes[4].w < it.radius)
            // The near plane cuts it open: its inside faces are what closes the cut.
            twoSided_[k].push_back(inst);
        else if (closedModel(model) && mirrors(it.world))
            mirrored_[k].push_back(inst);
        else
            opaque_[k].push_back(inst);
    }
}

void WorldRenderer::drawBatches(const Batches& batches, bool cull, bool scene) {
    size_t total = 0;
    for (const auto& b : batches) total += b.size();
    if (total == 0) return;
    // One upload for the pass; each model's draw reads its run of it.
    static thread_local std::vector<Instance> all;
    all.clear();
    all.reserve(total);
    for (const auto& b : batches) all.insert(all.end(), b.begin(), b.end());
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(Instance)),
                 all.data(), GL_STREAM_DRAW);
    size_t offset = 0;
    GLuint current = 0;
    for (int slot = 0; slot < kSlots; ++slot) {
        const int k = slot % render::kModelCount;
        const int kind = slot / render::kModelCount;
        const auto& list = batches[static_cast<size_t>(slot)];
        const ModelRange& range = cuts_[static_cast<size_t>(kind / 2)][static_cast<size_t>(k)];
        if (list.empty() || range.count == 0) {
            offset += list.size();
            continue;
        }
        if (scene) {
            const GLuint want = kind % 2 == 0 ? program_.id() : plainProgram_.id();
            if (want != current) {
                glUseProgram(want);
                current = want;
                counts_.stateChanges += 1;
            }
        }
        setCulling(cull && closedModel(k));
        for (GLuint a = 0; a < 7; ++a)
            glVertexAttribPointer(
                2 + a, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                reinterpret_cast<void*>(offset * sizeof(Instance) + a * sizeof(Vec4)));
        glDrawElementsInstanced(
            GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<size_t>(range.first) * sizeof(GLuint)),
            static_cast<GLsizei>(list.size()));
        counts_.drawCalls += 1;
        pending_ += static_cast<long>(range.count / 3) * static_cast<long>(list.size());
        if (handOver_ > 0 && pending_ >= handOver_) {
            glFlush();
            pending_ = 0;
        }
        counts_.stateChanges += 1;  // the instance pointers
        counts_.instances += static_cast<int>(list.size());
        offset += list.size();
    }
}

void WorldRenderer::setCulling(bool on) {
    if (on == culling_) return;
    if (on)
        glEnable(GL_CULL_FACE);
    else
        glDisable(GL_CULL_FACE);
    culling_ = on;
    counts_.stateChanges += 1;
}

GLuint WorldRenderer::drawShadowMap(const render::RenderModel& model, const glm::mat4& lightVP) {
    casterList_.clear();
    for (auto& b : still_) b.clear();
    for (auto& b : movers_) b.clear();
    const auto planes = planesOf(lightVP);
    // The map's texels across a metre: its projection is orthographic, so the length of the
    // matrix's first row is its scale.
    const float texelsPerMetre = 0.5f * static_cast<float>(kShadowSize) *
                                 glm::length(Vec3(lightVP[0][0], lightVP[1][0], lightVP[2][0]));
    std::uint64_t key = mixKey(14695981039346656037ull, &lightVP, sizeof lightVP);
    for (const render::Item& it : model.items) {
        if (!it.castsShadow || it.blended() || !inside(planes, it.centre, it.radius)) continue;
        // Floors, ceilings and walls take shadows but cast none worth the pass; leaves are
        // most of the vertices of a full room, and the stems and buds already draw a plant's
        // shadow on its shelf. Mirrored closed models would lose their faces to culling.
        if (sheetOfRoom(it.world) || it.model == render::Model::Leaf) continue;
        if (closedModel(static_cast<int>(it.model)) && mirrors(it.world)) continue;
        // An item is still when the caster in its place (the scene's items come in the same
        // order from frame to frame) has been the same model at the same transform for a
        // while: a figure's limb that rests every other frame of its idle would otherwise
        // have the still shadow drawn again every other frame.
        const size_t at = casterList_.size();
        const bool same = at < lastCasters_.size() && lastCasters_[at].model == it.model &&
                          lastCasters_[at].world == it.world;
        casterList_.push_back(
            {it.model, it.world,
             same ? std::min(lastCasters_[at].steadyFrames + 1, kSteadyFrames) : 0});
        const bool still = casterList_.back().steadyFrames >= kSteadyFrames;
        const Instance inst{it.world[0], it.world[1], it.world[2], it.world[3],
                            it.color,    Vec4(0),     Vec4(0)};
        // A texel of the map is a couple of centimetres: no caster needs more than its far cut.
        const size_t slot = slotOf(static_cast<int>(it.model), false,
                                   std::max(render::Cut::Far, cutFor(it.radius * texelsPerMetre)));
        if (still) {
            key = mixKey(key, &at, sizeof at);
            key = mixKey(key, &it.model, sizeof it.model);
            key = mixKey(key, &it.world, sizeof it.world);
            still_[slot].push_back(inst);
        } else {
            movers_[slot].push_back(inst);
        }
    }
    std::swap(lastCasters_, casterList_);
    bool anyMover = false;
    for (const auto& b : movers_) anyMover = anyMover || !b.empty();

    glUseProgram(depthProgram_.id());
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    glUniformMatrix4fv(depthProgram_.uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(lightVP));
    glFrontFace(frontFaceOf(lightVP, false));
    counts_.stateChanges += 4;
    glViewport(0, 0, kShadowSize, kShadowSize);
    if (!stillDrawn_ || key != stillKey_) {
        glBindFramebuffer(GL_FRAMEBUFFER, stillFramebuffer_);
        glClear(GL_DEPTH_BUFFER_BIT);
        drawBatches(still_);
        stillKey_ = key;
        stillDrawn_ = true;
        counts_.shadowRedraws += 1;
    }
    GLuint texture = stillTexture_;
    if (anyMover) {
        // What moved, over a copy of what stood still.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, stillFramebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowFramebuffer_);
        glBlitFramebuffer(0, 0, kShadowSize, kShadowSize, 0, 0, kShadowSize, kShadowSize,
                          GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
        drawBatches(movers_);
        texture = shadowTexture_;
        counts_.stateChanges += 3;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer_);
    return texture;
}

void WorldRenderer::draw(const render::RenderModel& model, int width, int height) {
    counts_ = {};
    pending_ = 0;
    windowWidth_ = width;
    windowHeight_ = height;
    const int w = std::max(1, static_cast<int>(static_cast<float>(width) * scale_ + 0.5f));
    const int h = std::max(1, static_cast<int>(static_cast<float>(height) * scale_ + 0.5f));
    // A window without a depth buffer has the world drawn off screen even at its own size.
    offscreen_ = (w != width || h != height || !windowDepth_) && resizeTarget(w, h);
    if (offscreen_) glBindFramebuffer(GL_FRAMEBUFFER, target_);
    drawScene(model, offscreen_ ? w : width, offscreen_ ? h : height, offscreen_ ? target_ : 0);
    glFlush();
    glViewport(0, 0, width, height);
}

void WorldRenderer::present() {
    if (!offscreen_) return;
    // Up to the window, smoothed, as one textured rectangle: a software rasteriser copies that
    // on its fast path where a scaling blit takes its general one. Sampling the world waits
    // for it to be filled in.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(presentVao_);
    GLuint source = targetColor_;
    if (smoothed_) {
        glBindFramebuffer(GL_FRAMEBUFFER, smoothed_);
        glViewport(0, 0, targetWidth_, targetHeight_);
        glUseProgram(smoothProgram_.id());
        glUniform1i(smoothProgram_.uniform("uTexture"), 0);
        glUniform2f(smoothProgram_.uniform("uTexel"), 1.0f / static_cast<float>(targetWidth_),
                    1.0f / static_cast<float>(targetHeight_));
        glUniform2i(smoothProgram_.uniform("uLast"), targetWidth_ - 1, targetHeight_ - 1);
        // The further the copy stretches the picture, the more its filtering softens it.
        glUniform1f(smoothProgram_.uniform("uSharpen"), 0.35f + 0.6f * (1.0f - scale_));
        glBindTexture(GL_TEXTURE_2D, targetColor_);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        source = smoothedColor_;
        counts_.stateChanges += 4;
        counts_.drawCalls += 1;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth_, windowHeight_);
    glUseProgram(presentProgram_.id());
    glUniform1i(presentProgram_.uniform("uTexture"), 0);
    glBindTexture(GL_TEXTURE_2D, source);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    // On its own, so what is drawn over it next (the UI) keeps the slow path to its tiles.
    glFlush();
    counts_.stateChanges += 5;
    counts_.drawCalls += 1;
}

void WorldRenderer::releaseTarget() {
    if (target_) glDeleteFramebuffers(1, &target_);
    if (targetColor_) glDeleteTextures(1, &targetColor_);
    if (targetDepth_) glDeleteRenderbuffers(1, &targetDepth_);
    if (smoothed_) glDeleteFramebuffers(1, &smoothed_);
    if (smoothedColor_) glDeleteTextures(1, &smoothedColor_);
    target_ = targetColor_ = targetDepth_ = smoothed_ = smoothedColor_ = 0;
    targetWidth_ = targetHeight_ = 0;
}

bool WorldRenderer::resizeTarget(int w, int h) {
    if (target_ && targetWidth_ == w && targetHeight_ == h) return true;
    // The old targets go before the new ones are made: the GL keeps a texture's storage while
    // a framebuffer or a frame in flight still holds it, so giving the same objects new sizes
    // briefly holds both.
    if (target_) {
        releaseTarget();
        glFinish();
#if defined(__GLIBC__)
        // And the C library hands the freed pages back rather than keep them for later.
        malloc_trim(0);
#endif
    }
    glGenFramebuffers(1, &target_);
    glGenTextures(1, &targetColor_);
    glGenRenderbuffers(1, &targetDepth_);
    // Smoothed as it is laid up to the window's size.
    makeWindowOrderTexture(targetColor_, w, h, GL_LINEAR);
    glBindRenderbuffer(GL_RENDERBUFFER, targetDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, targetColor_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, targetDepth_);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Its smoothed copy; without one the world is laid up as it is.
    glGenFramebuffers(1, &smoothed_);
    glGenTextures(1, &smoothedColor_);
    makeWindowOrderTexture(smoothedColor_, w, h, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, smoothed_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, smoothedColor_, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glDeleteFramebuffers(1, &smoothed_);
        glDeleteTextures(1, &smoothedColor_);
        smoothed_ = smoothedColor_ = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    targetWidth_ = w;
    targetHeight_ = h;
    return ok;
}

void WorldRenderer::drawScene(const render::RenderModel& model, int width, int height,
                              GLuint framebuffer) {
    const Vec3 bg = model.view.background;
    // The clear colour goes out as the shader's colours do: tone-mapped and in sRGB.
    auto encode = [](float c) { return std::sqrt(std::clamp(c, 0.0f, 1.0f)); };
    glViewport(0, 0, width, height);
    glClearColor(encode(bg.x), encode(bg.y), encode(bg.z), 1);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!model.view.valid || !program_.id()) return;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    culling_ = false;
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(vao_);
    counts_.stateChanges += 5;

    // The lights nearest the eye, the shadowed one first.
    std::vector<int> lights;
    for (size_t i = 0; i < model.lights.size(); ++i)
        if (static_cast<int>(i) != model.shadowLight) lights.push_back(static_cast<int>(i));
    const Vec3 eye = model.view.eye;
    std::sort(lights.begin(), lights.end(), [&](int a, int b) {
        return glm::length(model.lights[static_cast<size_t>(a)].position - eye) <
               glm::length(model.lights[static_cast<size_t>(b)].position - eye);
    });
    if (model.shadowLight >= 0) lights.insert(lights.begin(), model.shadowLight);
    if (lights.size() > kMaxLights) lights.resize(kMaxLights);

    glm::mat4 shadowMatrix(1);
    GLuint shadowTexture = shadowTexture_;
    const bool shadows = shadowFramebuffer_ && model.shadowLight >= 0;
    if (shadows) {
        const glm::mat4 lightVP =
            shadowViewProjection(model.lights[static_cast<size_t>(model.shadowLight)]);
        sceneFramebuffer_ = framebuffer;
        shadowTexture = drawShadowMap(model, lightVP);
        glViewport(0, 0, width, height);
        // Clip space to the map's 0..1 texture and depth range.
        const glm::mat4 bias =
            glm::translate(glm::mat4(1), Vec3(0.5f)) * glm::scale(glm::mat4(1), Vec3(0.5f));
        shadowMatrix = bias * lightVP;
    }

    collect(model, height);
    const glm::mat4 viewProjection = model.view.projection * model.view.view;
    glFrontFace(frontFaceOf(viewProjection, false));
    setSceneUniforms(program_, model, viewProjection, shadowMatrix, shadows, lights);
    setSceneUniforms(plainProgram_, model, viewProjection, shadowMatrix, shadows, lights);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, patterns_);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glActiveTexture(GL_TEXTURE0);
    counts_.stateChanges += 4;

    drawBatches(opaque_, true, true);
    drawBatches(twoSided_, false, true);
    glFrontFace(frontFaceOf(viewProjection, true));
    drawBatches(mirrored_, true, true);
    glFrontFace(frontFaceOf(viewProjection, false));
    // See-through things over the solid ones, without hiding each other.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    setCulling(false);
    drawBatches(blended_, true, true);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    setCulling(false);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
    glUseProgram(0);
    counts_.stateChanges += 6;
}

void WorldRenderer::setSceneUniforms(const GlProgram& program, const render::RenderModel& model,
                                     const glm::mat4& viewProjection, const glm::mat4& shadowMatrix,
                                     bool shadows, const std::vector<int>& lights) {
    const Vec3 eye = model.view.eye;
    const Vec3 bg = model.view.background;
    glUseProgram(program.id());
    glUniformMatrix4fv(program.uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    glUniformMatrix4fv(program.uniform("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(shadowMatrix));
    glUniform3f(program.uniform("uEye"), eye.x, eye.y, eye.z);
    // The light the rooms' pale walls and floor give back: no face in a lit room is black.
    glUniform3f(program.uniform("uSky"), 0.36f, 0.345f, 0.32f);
    glUniform3f(program.uniform("uGround"), 0.17f, 0.15f, 0.13f);
    glUniform1f(program.uniform("uShadowTexel"), 1.0f / static_cast<float>(kShadowSize));
    glUniform3f(program.uniform("uFogColor"), bg.x, bg.y, bg.z);
    glUniform2f(program.uniform("uFog"), 14.0f, 60.0f);
    glUniform1f(program.uniform("uExposure"), 1.0f);
    glUniform1f(program.uniform("uShadowOn"), shadows ? 1.0f : 0.0f);
    std::array<Vec4, kMaxLights> position{}, colour{};
    for (size_t i = 0; i < lights.size(); ++i) {
        const render::PointLight& l = model.lights[static_cast<size_t>(lights[i])];
        position[i] = Vec4(l.position, 1.0f / std::max(l.range * l.range, 1e-4f));
        colour[i] = Vec4(l.color, 0);
    }
    glUniform4fv(program.uniform("uLightPosition"), kMaxLights, glm::value_ptr(position[0]));
    glUniform4fv(program.uniform("uLightColor"), kMaxLights, glm::value_ptr(colour[0]));
    // The plain program has no pattern sampler: its location reads -1 and is ignored.
    glUniform1i(program.uniform("uPatterns"), 0);
    glUniform1i(program.uniform("uShadowMap"), 1);
    counts_.stateChanges += 1;
}

}  // namespace canopy::desktop
