/*
 * Draws the 3D world with OpenGL as instanced primitive meshes, lit and fogged by one shader
 * program. init() must have succeeded, with a GL context current, before draw() shows more than
 * the background colour. Each draw() sorts the scene into one instance list per mesh kind, with
 * opaque and see-through instances apart, then uploads and draws each non-empty list in a single
 * call, opaque ones first. The lists are members that are cleared and refilled every frame.
 */
#include "desktop/world_renderer.h"

#include <algorithm>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "desktop/primitive_meshes.h"
#include "platform/world/camera.h"
#include "platform/world/mesh_renderer.h"
#include "platform/world/skinned_mesh_renderer.h"
#include "shop/Customer.h"

namespace canopy::desktop {
namespace {

// Locations 2 to 7 advance per instance and must match the layout set up in init(); the first four
// are the columns of the model matrix. The inverse transpose keeps normals perpendicular to their
// surfaces when a model is scaled unevenly, as the flat leaves are.
const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iEmission;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
out vec3 vEmission;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    vColor = iColor;
    vEmission = iEmission.rgb;
    gl_Position = uViewProjection * world;
}
)";

// Both sides of a face are drawn, so the normal is turned round on back faces to light them
// properly. Fog begins 30 units from the eye and reaches its cap at 72, since (72 - 30) / 70 =
// 0.6, so distant things keep at least 40% of their own colour.
const char* kFragmentShader = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
in vec3 vEmission;
uniform vec3 uLightDirection;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
layout(location = 0) out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float diffuse = max(dot(n, uLightDirection), 0.0);
    float sky = 0.5 + 0.5 * n.y;
    // Rooms are lit from everywhere: a sun-like key light, the sky, and a soft light from the
    // viewer so walls facing away from the key light keep their colour.
    vec3 toEye = uCameraPosition - vWorld;
    float distance = length(toEye);
    float facing = max(dot(n, toEye / max(distance, 0.0001)), 0.0);
    vec3 lit = vColor.rgb * (0.3 + 0.18 * sky + 0.4 * diffuse + 0.3 * facing) + vEmission;
    float fog = clamp((distance - 30.0) / 70.0, 0.0, 0.6);
    fragColor = vec4(mix(lit, uFogColor, fog), vColor.a);
}
)";

Vec4 toVec4(Color c) {
    return {c.r, c.g, c.b, c.a};
}

// Glow of the materials laid over the main one (the ripe plant's outline, a highlight).
Vec4 extraGlow(const Renderer& r) {
    // Emission adds up over all the named materials. A name that finds no material adds nothing.
    Vec4 glow(0);
    for (const std::string& name : r.extraMaterials)
        if (const Material* m = Material::find(name))
            glow += Vec4(m->emissionColor.r, m->emissionColor.g, m->emissionColor.b, 0);
    return glow;
}

// Growth 0 (just sown) to 1 (grown) from the main growth shape.
float growthOf(const SkinnedMeshRenderer& r) {
    // The shape's weight runs against growth: 100 is just sown, 25 gives 0.75 and 0 is grown. A
    // mesh without shapes counts as grown.
    if (r.blendShapeCount() == 0) return 1;
    return std::clamp(1.0f - r.GetBlendShapeWeight(0) / 100.0f, 0.0f, 1.0f);
}

Color customerColor(customerType type) {
    switch (type) {
        case customerType::CC:
            return {0.85f, 0.55f, 0.25f, 1};  // cheap: orange
        case customerType::RC:
            return {0.3f, 0.55f, 0.85f, 1};  // reasonable: blue
        case customerType::PC:
            return {0.65f, 0.35f, 0.8f, 1};  // premium: purple
        default:
            return {0.6f, 0.6f, 0.6f, 1};
    }
}

// Searches the object and its active descendants, stopping at the first renderer in use. collect()
// relies on it to decide whether a customer needs a simple figure.
bool hasRenderer(const GameObject& o) {
    for (auto& c : o.components())
        if (auto* r = dynamic_cast<Renderer*>(c.get()); r && r->isActiveAndEnabled()) return true;
    for (auto& ch : o.children())
        if (ch->activeInHierarchy() && hasRenderer(*ch)) return true;
    return false;
}

// A plant inside its unit cube: a stem and tiers of leaves that narrow upwards, with buds on
// top once it is half grown. A seedling is a small pale sprout on the same spot; growing, it
// fills the cube and takes its strain's colour.
template <class Add>
void addPlant(Add& add, const glm::mat4& model, Color color, Vec4 glow, float g) {
    using glm::scale;
    using glm::translate;
    const glm::mat4 I(1);
    // Even at growth 0 the plant keeps a fifth of its height and 0.3 of its width, so a seedling
    // can be seen.
    const float height = 0.2f + 0.8f * g;
    const float width = 0.3f + 0.7f * g;
    // Applied from right to left: the plant is built upwards from y = 0, scaled, then lowered by
    // half a unit. Its foot therefore stays on the cube's floor while the top rises from -0.3 at
    // growth 0 to 0.5 at growth 1.
    const glm::mat4 base =
        model * translate(I, Vec3(0, -0.5f, 0)) * scale(I, Vec3(width, height, width));
    const Color young{0.62f, 0.85f, 0.36f, color.a};
    const Color leaf{lerp(young.r, color.r, g), lerp(young.g, color.g, g),
                     lerp(young.b, color.b, g), color.a};
    const Color stem{leaf.r * 0.6f, leaf.g * 0.7f, leaf.b * 0.5f, color.a};
    add(MeshKind::Cylinder,
        base * translate(I, Vec3(0, 0.45f, 0)) * scale(I, Vec3(0.08f, 0.9f, 0.08f)), stem, glow);
    constexpr int kTiers = 4;
    for (int t = 0; t < kTiers; ++t) {
        // From the lowest tier up, heights are 0.2, 0.4, 0.6 and 0.8, widths 1, 0.8, 0.6 and 0.4,
        // and the shade rises from 0.85 to 1.03, so upper leaves are lighter.
        const float y = 0.2f + 0.2f * static_cast<float>(t);
        const float w = 1.0f - 0.2f * static_cast<float>(t);
        const float shade = 0.85f + 0.06f * static_cast<float>(t);
        const Color c{leaf.r * shade, leaf.g * shade, leaf.b * shade, leaf.a};
        // Two crossed flat leaf clusters per tier, turned a little from tier to tier.
        for (int k = 0; k < 2; ++k) {
            // The pair stands at right angles, and each tier turns 35 degrees further so that
            // leaves do not line up above each other.
            const float turn =
                glm::radians(35.0f * static_cast<float>(t) + 90.0f * static_cast<float>(k));
            add(MeshKind::Sphere,
                base * translate(I, Vec3(0, y, 0)) * glm::rotate(I, turn, Vec3(0, 1, 0)) *
                    scale(I, Vec3(w, 0.12f, w * 0.35f)),
                c, glow);
        }
    }
    if (g > 0.5f) {
        // Buds swell from nothing at half growth: 0.75 gives half their size and 1 the full size.
        const float bud = (g - 0.5f) * 2;
        const Color budColor{lerp(leaf.r, 0.85f, 0.35f), lerp(leaf.g, 0.8f, 0.25f),
                             lerp(leaf.b, 0.45f, 0.3f), color.a};
        add(MeshKind::Sphere,
            base * translate(I, Vec3(0, 0.92f, 0)) *
                scale(I, Vec3(0.28f * bud, 0.22f * bud, 0.28f * bud)),
            budColor, glow);
    }
}

}  // namespace

// Deletes GL objects, so the context that made them must still be current. Names that are still
// zero, as when init() stopped early, are skipped.
WorldRenderer::~WorldRenderer() {
    for (auto& m : meshes_) {
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
        if (m.vertices) glDeleteBuffers(1, &m.vertices);
        if (m.instances) glDeleteBuffers(1, &m.instances);
    }
}

// If the program does not build, this returns false before any mesh buffer is made.
bool WorldRenderer::init() {
    if (!program_.build(kVertexShader, kFragmentShader)) return false;
    for (int k = 0; k < kKinds; ++k) {
        MeshBuffers& m = meshes_[static_cast<size_t>(k)];
        const std::vector<MeshVertex> vertices = primitiveMesh(static_cast<MeshKind>(k));
        m.vertexCount = static_cast<GLsizei>(vertices.size());
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vertices);
        glGenBuffers(1, &m.instances);
        // The vertex array remembers the attribute setup, including which buffer was bound at each
        // glVertexAttribPointer call, so drawBatches only has to bind the array again.
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                     vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        // From here on the attributes read from the instance buffer, which has no contents until
        // drawBatches fills it.
        glBindBuffer(GL_ARRAY_BUFFER, m.instances);
        // Instance is read as six consecutive Vec4: four matrix columns, colour and emission.
        // Location 6, the colour, starts at 4 * 16 = 64 bytes, so reordering or padding the struct
        // would break this. The divisor of 1 advances once per instance instead of once per
        // vertex.
        for (GLuint a = 0; a < 6; ++a) {
            glEnableVertexAttribArray(2 + a);
            glVertexAttribPointer(2 + a, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<void*>(a * sizeof(Vec4)));
            glVertexAttribDivisor(2 + a, 1);
        }
        glBindVertexArray(0);
    }
    return true;
}

void WorldRenderer::collect(Engine& engine, Batches& opaque, Batches& blended) {
    for (auto& b : opaque) b.clear();
    for (auto& b : blended) b.clear();
    auto add = [&](MeshKind kind, const glm::mat4& model, Color color, Vec4 emission) {
        const int k = static_cast<int>(kind);
        // A kind without mesh buffers is dropped, because it would index outside the lists.
        if (k < 0 || k >= kKinds) return;
        Instance inst{model, toVec4(color), emission};
        (color.a < 0.999f ? blended : opaque)[static_cast<size_t>(k)].push_back(inst);
    };

    for (Renderer* r : engine.findObjectsOfType<Renderer>()) {
        if (!r->enabled() || r->mesh == MeshKind::None) continue;
        glm::mat4 model = r->transform().localToWorld();
        Color color = r->displayColor();
        Vec4 glow = toVec4(r->displayEmission()) + extraGlow(*r);
        // A skinned renderer with blend shapes is drawn as a plant built from primitives, in place
        // of its own mesh.
        if (auto* plant = dynamic_cast<SkinnedMeshRenderer*>(r);
            plant && plant->blendShapeCount() > 0) {
            addPlant(add, model, color, glow, growthOf(*plant));
            continue;
        }
        add(r->mesh, model, color, glow);
    }

    for (Customer* c : engine.findObjectsOfType<Customer>()) {
        if (hasRenderer(c->gameObject())) continue;
        const Vec3 at = c->transform().position();
        // Takes only position and heading from the transform; tilt and scale are ignored, so the
        // figure stands upright at a fixed size.
        const glm::mat4 base =
            glm::translate(glm::mat4(1), at) *
            glm::mat4_cast(glm::quat(Vec3(0, glm::radians(c->transform().eulerAngles().y), 0)));
        Color body = customerColor(c->customerCurrentType);
        if (c->gender == Gender::Female) body = {body.r * 1.1f, body.g * 0.85f, body.b * 1.0f, 1};
        const Color skin{0.93f, 0.76f, 0.62f, 1};
        const Color legs{0.22f, 0.24f, 0.3f, 1};
        add(MeshKind::Capsule,
            base * glm::translate(glm::mat4(1), Vec3(0, 0.45f, 0)) *
                glm::scale(glm::mat4(1), Vec3(0.36f, 0.9f, 0.26f)),
            legs, Vec4(0));
        add(MeshKind::Capsule,
            base * glm::translate(glm::mat4(1), Vec3(0, 1.15f, 0)) *
                glm::scale(glm::mat4(1), Vec3(0.5f, 0.7f, 0.32f)),
            body, Vec4(0));
        add(MeshKind::Sphere,
            base * glm::translate(glm::mat4(1), Vec3(0, 1.65f, 0)) *
                glm::scale(glm::mat4(1), Vec3(0.28f)),
            skin, Vec4(0));
    }
}

void WorldRenderer::drawBatches(const Batches& batches) {
    for (int k = 0; k < kKinds; ++k) {
        const auto& list = batches[static_cast<size_t>(k)];
        const MeshBuffers& m = meshes_[static_cast<size_t>(k)];
        if (list.empty() || m.vertexCount == 0) continue;
        glBindVertexArray(m.vao);
        // Binding a vertex array does not bring back the GL_ARRAY_BUFFER binding, so without this
        // line the upload would go to whichever buffer was bound last.
        glBindBuffer(GL_ARRAY_BUFFER, m.instances);
        // Replaces the buffer's whole store, so it fits any list length and earlier draws can
        // finish with the old contents.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.size() * sizeof(Instance)),
                     list.data(), GL_STREAM_DRAW);
        glDrawArraysInstanced(GL_TRIANGLES, 0, m.vertexCount, static_cast<GLsizei>(list.size()));
        // Adds up over both passes; draw() resets it at the start of each frame.
        lastInstances_ += static_cast<int>(list.size());
    }
    glBindVertexArray(0);
}

void WorldRenderer::draw(Engine& engine, Camera* camera, int width, int height) {
    glViewport(0, 0, width, height);
    const Color bg = camera ? camera->backgroundColor : Color{0.08f, 0.09f, 0.1f, 1};
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    lastInstances_ = 0;
    // The clear comes before this check, so a frame without a camera or program still shows a
    // plain background.
    if (!camera || !program_.id()) return;

    collect(engine, opaque_, blended_);
    const glm::mat4 viewProjection = camera->projectionMatrix() * camera->viewMatrix();
    const Vec3 light = glm::normalize(Vec3(0.35f, 1.0f, 0.55f));
    const Vec3 eye = camera->transform().position();

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    // The world is left-handed (x right, y up, z forward): the primitives wind clockwise on
    // screen when seen from outside.
    glFrontFace(GL_CW);
    glUseProgram(program_.id());
    glUniformMatrix4fv(program_.uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    glUniform3f(program_.uniform("uLightDirection"), light.x, light.y, light.z);
    glUniform3f(program_.uniform("uCameraPosition"), eye.x, eye.y, eye.z);
    // Fog takes the background colour, so distant things fade towards what lies behind them.
    glUniform3f(program_.uniform("uFogColor"), bg.r, bg.g, bg.b);

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    drawBatches(opaque_);
    // See-through things over the solid ones, without hiding each other.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Depth is still tested, so solid things in front cover these. Instances are drawn in order of
    // mesh kind and list, not sorted by distance.
    glDepthMask(GL_FALSE);
    drawBatches(blended_);
    // Has to be switched on again, because glClear leaves the depth buffer untouched while depth
    // writing is off, and the next frame starts with that clear.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glUseProgram(0);
}

}  // namespace canopy::desktop
