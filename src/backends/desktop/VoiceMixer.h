#pragma once
/// The mixing of the audio output's voices into interleaved stereo floats, apart from any
/// device so that what is heard can be tested.

#include "platform/audio/AudioOutput.h"

#include <vector>

namespace rt {

/// Voices are added, changed and stopped from the main thread and mixed from the device's
/// thread; the owner serialises the two (SdlAudioOutput locks the device around calls).
/// Mixing never allocates and never frees a clip: ended voices are only marked, and
/// collect() lets them go on the main thread.
class VoiceMixer {
public:
    explicit VoiceMixer(int sampleRate);

    AudioOutput::VoiceId start(std::shared_ptr<const AudioClip> clip,
                               const AudioOutput::VoiceSettings& settings);
    void update(AudioOutput::VoiceId voice, const AudioOutput::VoiceSettings& settings);
    void stop(AudioOutput::VoiceId voice);
    /// Drops voices that ended or were stopped (main thread).
    void collect();

    /// Adds `frames` stereo frames of every sounding voice into `out` (2 × frames floats,
    /// cleared first): each clip resampled to the output rate by linear interpolation,
    /// mono clips on both channels, scaled by the voice's volume, and clipped to -1..1.
    void mix(float* out, int frames);

    /// Voices started and not yet collected, ended or not.
    std::size_t voiceCount() const { return m_voices.size(); }

private:
    struct Voice {
        AudioOutput::VoiceId id;
        std::shared_ptr<const AudioClip> clip;
        AudioOutput::VoiceSettings settings;
        double position = 0; // in the clip's frames
        bool ended = false;
    };
    int m_rate;
    AudioOutput::VoiceId m_next = 1;
    std::vector<Voice> m_voices;
};

} // namespace rt
