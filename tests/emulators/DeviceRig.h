#pragma once
// The frame-by-frame recorder under every device's timeline tests: an engine run at a fixed
// dt, a model object tagged "modelo" with one audio source, and a record per frame of which
// of the device's pages are active and what the source plays, plus every sound operation the
// journal reports for the model. A device's rig builds its model on top and lists its pages.

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/Messages.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace devicetest {

struct Frame {
    std::int64_t frame = 0;
    std::string page; // the active pages' names, joined by "+"
    std::string playing;
};

class DeviceRig {
public:
    DeviceRig(const std::string& modelName, double dt) : m_dt(dt), m_modelName(modelName) {
        model = engine.createObject(modelName);
        model->setTag("modelo");
        audio = model->addComponent<rt::AudioSource>();
        m_listener = engine.journal().subscribe([this](const nlohmann::json& e) {
            if (e["type"] == "sound" && e["object"] == m_modelName) {
                m_sounds.emplace_back(e["frame"].get<std::int64_t>(),
                                      e["action"].get<std::string>() + ":" +
                                          e["clip"].get<std::string>());
            }
        });
    }
    virtual ~DeviceRig() { engine.journal().unsubscribe(m_listener); }
    DeviceRig(const DeviceRig&) = delete;
    DeviceRig& operator=(const DeviceRig&) = delete;

    /// Runs the first frame (the device's start) quietly and forgets its sounds: the rig's
    /// clips have no localised resources, so the start keeps them with a warning.
    void start() {
        rt::ScopedLogCapture quiet;
        engine.step(m_dt);
        m_sounds.clear();
    }

    /// Runs one frame and records it.
    void step() {
        engine.step(m_dt);
        Frame f;
        f.frame = engine.frameCount();
        for (rt::SceneObject* p : pages) {
            if (p->activeSelf()) {
                f.page += (f.page.empty() ? "" : "+") + p->name();
            }
        }
        f.playing = audio->playingClipName();
        history.push_back(std::move(f));
    }
    void runTo(std::int64_t frame) {
        while (engine.frameCount() < frame) {
            step();
        }
    }
    void send(const char* method) { rt::sendMessage(*model, method); }
    double dt() const { return m_dt; }

    /// The first recorded frame at or after `from` whose page is `name`; -1 if none.
    std::int64_t firstPage(const std::string& name, std::int64_t from = 0) const {
        for (const auto& f : history) {
            if (f.frame >= from && f.page == name) {
                return f.frame;
            }
        }
        return -1;
    }
    /// The frame of the first sound operation ("play:timbre") at or after `from`, as the
    /// journal dates it (an operation between frames belongs to the frame before); -1 if none.
    std::int64_t firstSound(const std::string& op, std::int64_t from = 0) const {
        for (const auto& [frame, s] : m_sounds) {
            if (frame >= from && s == op) {
                return frame;
            }
        }
        return -1;
    }
    int countSound(const std::string& op) const {
        int n = 0;
        for (const auto& [frame, s] : m_sounds) {
            n += s == op;
        }
        return n;
    }

    rt::Engine engine;
    rt::SceneObject* model;
    rt::AudioSource* audio;
    /// The objects whose activation `step` records, in the order their names are joined.
    std::vector<rt::SceneObject*> pages;
    std::vector<Frame> history;

private:
    double m_dt;
    std::string m_modelName;
    int m_listener = 0;
    std::vector<std::pair<std::int64_t, std::string>> m_sounds;
};

} // namespace devicetest
