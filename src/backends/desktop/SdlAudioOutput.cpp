/*
 * Feeds an SDL device from a VoiceMixer that two threads share. SDL's audio thread pulls blocks
 * through callback, while the voice methods change the mixer under the device lock, which keeps
 * the callback out meanwhile. The mixer therefore needs no lock of its own.
 */
#include "backends/desktop/SdlAudioOutput.h"

#include <SDL2/SDL.h>

namespace rt {

std::shared_ptr<SdlAudioOutput> SdlAudioOutput::open(std::string& problem) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        problem = std::string("SDL2 audio cannot start: ") + SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioOutput::callback;
    std::shared_ptr<SdlAudioOutput> out(new SdlAudioOutput(want.freq));
    want.userdata = out.get();
    SDL_AudioSpec have{};
    // With 0 allowed changes SDL converts to the device's own format, so the mixer's rate and the
    // callback's sample layout stay as asked.
    out->m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (out->m_device == 0) {
        problem = std::string("no audio device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens devices paused; the callback starts running from here.
    SDL_PauseAudioDevice(out->m_device, 0);
    return out;
}

SdlAudioOutput::~SdlAudioOutput() {
    // Closing ends the callback before m_mixer is destroyed.
    SDL_CloseAudioDevice(m_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::callback(void* self, unsigned char* stream, int bytes) {
    auto* out = static_cast<SdlAudioOutput*>(self);
    // A stereo frame is two floats, 8 bytes, so 8192 bytes are 1024 frames.
    out->m_mixer.mix(reinterpret_cast<float*>(stream), bytes / int(sizeof(float) * 2));
}

AudioOutput::VoiceId SdlAudioOutput::startVoice(std::shared_ptr<const AudioClip> clip,
                                                const VoiceSettings& settings) {
    SDL_LockAudioDevice(m_device);
    // Clips that ran out during mixing are released here, off the audio thread.
    m_mixer.collect();
    VoiceId id = m_mixer.start(std::move(clip), settings);
    SDL_UnlockAudioDevice(m_device);
    return id;
}

void SdlAudioOutput::updateVoice(VoiceId voice, const VoiceSettings& settings) {
    SDL_LockAudioDevice(m_device);
    m_mixer.update(voice, settings);
    SDL_UnlockAudioDevice(m_device);
}

void SdlAudioOutput::stopVoice(VoiceId voice) {
    SDL_LockAudioDevice(m_device);
    m_mixer.stop(voice);
    m_mixer.collect();
    SDL_UnlockAudioDevice(m_device);
}

} // namespace rt
