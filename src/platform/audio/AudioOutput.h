#pragma once
/// The audio output service: where audio sources send the sounds they start and stop.
/// The engine holds at most one (engine.service<AudioOutput>()). The headless one (and no
/// output at all) plays nothing: sources still keep their timing and journal.

#include "platform/audio/AudioClip.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>

namespace rt {

/// A mixer of voices, one voice per sound a source plays. Sources own the timing (what
/// counts as playing follows game time, see AudioSource); an output only renders. Called
/// on the main thread; a backend that mixes on its own thread copies what it needs.
class AudioOutput {
public:
    /// Identifies a started voice; 0 is never a voice.
    using VoiceId = std::uint64_t;

    /// How a voice sounds; sent at start and whenever it changes.
    struct VoiceSettings {
        float volume = 1.0f;
        bool loop = false;
        /// 0: plain two-dimensional sound; 1: fully placed at `position`.
        float spatialBlend = 0.0f;
        /// World position of the source.
        glm::vec3 position{0.0f};
    };

    static constexpr const char* kServiceName = "AudioOutput";

    virtual ~AudioOutput() = default;

    /// Starts the clip from its beginning; 0 when the output cannot play it. The output
    /// keeps the clip alive for as long as the voice sounds.
    virtual VoiceId startVoice(std::shared_ptr<const AudioClip> clip,
                               const VoiceSettings& settings) = 0;
    /// Changes a voice's settings; ignored for a voice that has ended.
    virtual void updateVoice(VoiceId voice, const VoiceSettings& settings) = 0;
    /// Silences a voice; ignored for a voice that has ended.
    virtual void stopVoice(VoiceId voice) = 0;
};

} // namespace rt
