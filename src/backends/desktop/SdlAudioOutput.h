#pragma once
/// The audio output through SDL2: every voice that audio sources start is mixed
/// (VoiceMixer) and played on the default device.

#include "backends/desktop/VoiceMixer.h"
#include "platform/audio/AudioOutput.h"

#include <memory>
#include <string>

namespace rt {

class SdlAudioOutput : public AudioOutput {
public:
    /// Opens the default device (48 kHz stereo floats); nullptr when there is none, with
    /// `problem` saying why.
    static std::shared_ptr<SdlAudioOutput> open(std::string& problem);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    VoiceId startVoice(std::shared_ptr<const AudioClip> clip,
                       const VoiceSettings& settings) override;
    void updateVoice(VoiceId voice, const VoiceSettings& settings) override;
    void stopVoice(VoiceId voice) override;

private:
    explicit SdlAudioOutput(int rate) : m_mixer(rate) {}
    static void callback(void* self, unsigned char* stream, int bytes);

    VoiceMixer m_mixer;
    unsigned m_device = 0;
};

} // namespace rt
