#include "platform/input/PointerRouter.h"

#include "platform/Engine.h"
#include "platform/input/Collider.h"
#include "platform/input/PointerInput.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerClick.h"

#include <limits>

namespace rt {

PointerRouter::PointerRouter(Engine& engine)
    : m_engine(engine), m_layout(CanvasLayout::of(engine)) {
    m_scratch.reserve(128);
    m_cameras.reserve(8);
}

std::pair<glm::vec3, glm::vec3> PointerRouter::ray(const Camera& camera, float x, float y,
                                                   int width, int height) {
    float aspect = float(width) / float(std::max(height, 1));
    glm::mat4 inv = glm::inverse(camera.projectionMatrix(aspect) * camera.viewMatrix());
    float nx = 2.0f * x / float(width) - 1.0f;
    float ny = 1.0f - 2.0f * y / float(height);
    glm::vec4 nearP = inv * glm::vec4(nx, ny, -1.0f, 1.0f);
    glm::vec4 farP = inv * glm::vec4(nx, ny, 1.0f, 1.0f);
    glm::vec3 a = glm::vec3(nearP) / nearP.w;
    glm::vec3 b = glm::vec3(farP) / farP.w;
    return {a, b - a};
}

SceneObject* PointerRouter::elementAt(float x, float y, int width, int height) {
    m_scratch.clear();
    m_engine.forEachObject(
        [this](SceneObject& o) {
            if (const auto* g = o.getComponent<Graphic>();
                g && g->enabled() && g->raycastTarget()) {
                m_scratch.push_back(&o);
            }
            return true;
        },
        true);
    for (auto it = m_scratch.rbegin(); it != m_scratch.rend(); ++it) {
        if (CanvasGroup::groupsBlockRaycasts(**it) &&
            m_layout.rectOf(**it, float(width), float(height)).contains(x, y)) {
            return *it;
        }
    }
    return nullptr;
}

SceneObject* PointerRouter::colliderAt(float x, float y, int width, int height) {
    m_cameras.clear();
    m_engine.forEachObject(
        [this](SceneObject& o) {
            if (auto* c = o.getComponent<Camera>(); c && c->enabled()) {
                m_cameras.push_back(c);
            }
            return true;
        },
        true);
    for (std::size_t i = 1; i < m_cameras.size(); ++i) {
        for (std::size_t j = i; j > 0 && m_cameras[j]->depth < m_cameras[j - 1]->depth; --j) {
            std::swap(m_cameras[j], m_cameras[j - 1]);
        }
    }
    // The camera drawn last is on top: what it shows hides what earlier ones drew.
    for (auto it = m_cameras.rbegin(); it != m_cameras.rend(); ++it) {
        const Camera* cam = *it;
        auto [origin, dir] = ray(*cam, x, y, width, height);
        SceneObject* best = nullptr;
        float bestT = std::numeric_limits<float>::max();
        m_engine.forEachObject(
            [&, cam](SceneObject& o) {
                const auto* col = o.getComponent<Collider>();
                if (col && col->enabled() && cam->seesLayer(o.layer())) {
                    if (auto t = col->raycast(origin, dir); t && *t < bestT) {
                        bestT = *t;
                        best = &o;
                    }
                }
                return true;
            },
            true);
        if (best) {
            return best;
        }
    }
    return nullptr;
}

void PointerRouter::press(float x, float y, int width, int height) {
    m_down = true;
    m_lastX = x;
    // Components that watch the whole screen see every press, wherever it lands.
    m_engine.input().queuePointerDown();
    if (SceneObject* e = elementAt(x, y, width, height)) {
        m_pressedElement = e;
        return;
    }
    if (SceneObject* c = colliderAt(x, y, width, height)) {
        m_heldCollider = c;
        PointerInput::of(m_engine).queuePress(*c);
    }
}

void PointerRouter::move(float x, float y, int width, int height) {
    if (!m_down) {
        return;
    }
    m_dx += x - m_lastX;
    m_lastX = x;
    if (SceneObject* held = m_heldCollider.get()) {
        if (colliderAt(x, y, width, height) != held) {
            PointerInput::of(m_engine).queueLeave(*held);
            m_heldCollider = nullptr;
        }
    }
}

void PointerRouter::release(float x, float y, int width, int height) {
    if (!m_down) {
        return;
    }
    m_down = false;
    m_engine.input().queuePointerUp();
    if (SceneObject* e = m_pressedElement.get()) {
        m_pressedElement = nullptr;
        if (elementAt(x, y, width, height) == e) {
            ui::click(*e);
        }
        return;
    }
    if (SceneObject* held = m_heldCollider.get()) {
        m_heldCollider = nullptr;
        if (colliderAt(x, y, width, height) == held) {
            PointerInput::of(m_engine).queueRelease(*held);
        } else {
            PointerInput::of(m_engine).queueLeave(*held);
        }
    }
}

void PointerRouter::flushAxis() {
    if (m_dx != 0.0f) {
        m_engine.input().setAxis("Mouse X", m_dx * kAxisPerPixel);
        m_dx = 0.0f;
    }
}

} // namespace rt
