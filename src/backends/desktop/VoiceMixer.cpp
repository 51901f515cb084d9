/*
 * Keeps a list of playing voices and sums them into stereo blocks. Each voice carries a fractional
 * position in its clip that mix advances; voices are marked ended by stop or by running out, and
 * stay in the list until collect erases them.
 */
#include "backends/desktop/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace rt {

VoiceMixer::VoiceMixer(int sampleRate) : m_rate(sampleRate) {
    m_voices.reserve(32);
}

AudioOutput::VoiceId VoiceMixer::start(std::shared_ptr<const AudioClip> clip,
                                       const AudioOutput::VoiceSettings& settings) {
    // These checks guard mix: an empty clip has no sample to read, and a rate of 0 would never
    // advance. The returned 0 is no voice's id, as ids begin at 1.
    if (!clip || clip->frames() <= 0 || clip->sampleRate() <= 0 || clip->channels() <= 0) {
        return 0;
    }
    AudioOutput::VoiceId id = m_next++;
    m_voices.push_back({id, std::move(clip), settings, 0.0, false});
    return id;
}

void VoiceMixer::update(AudioOutput::VoiceId voice, const AudioOutput::VoiceSettings& settings) {
    for (auto& v : m_voices) {
        // An ended voice is left alone, so switching loop on cannot revive it.
        if (v.id == voice && !v.ended) {
            v.settings = settings;
        }
    }
}

void VoiceMixer::stop(AudioOutput::VoiceId voice) {
    for (auto& v : m_voices) {
        if (v.id == voice) {
            v.ended = true;
        }
    }
}

void VoiceMixer::collect() {
    std::erase_if(m_voices, [](const Voice& v) { return v.ended; });
}

void VoiceMixer::mix(float* out, int frames) {
    std::fill(out, out + std::size_t(frames) * 2, 0.0f);
    for (auto& v : m_voices) {
        if (v.ended) {
            continue;
        }
        const auto& samples = v.clip->samples();
        const int channels = v.clip->channels();
        const auto length = double(v.clip->frames());
        // Clip frames per output frame: a 24000 Hz clip at 48000 Hz moves 0.5 each time.
        const double step = double(v.clip->sampleRate()) / double(m_rate);
        const float volume = std::max(0.0f, v.settings.volume);
        for (int f = 0; f < frames; ++f) {
            if (v.position >= length) {
                if (!v.settings.loop) {
                    v.ended = true;
                    break;
                }
                // Keeps the fraction, so 100.5 in a 100-frame loop goes on at 0.5 without drift.
                v.position = std::fmod(v.position, length);
            }
            auto i0 = std::size_t(v.position);
            // The last frame blends into frame 0 when looping, else into itself: at 99.25 of 100,
            // frames 99 and 0 mix 3 to 1.
            std::size_t i1 = i0 + 1 < std::size_t(length) ? i0 + 1 : (v.settings.loop ? 0 : i0);
            auto t = float(v.position - double(i0));
            for (int c = 0; c < 2; ++c) {
                int ch = std::min(c, channels - 1);
                float a = samples[i0 * std::size_t(channels) + std::size_t(ch)];
                float b = samples[i1 * std::size_t(channels) + std::size_t(ch)];
                out[std::size_t(f) * 2 + std::size_t(c)] += (a + (b - a) * t) * volume;
            }
            v.position += step;
        }
    }
    // Clamped only after all voices are summed, so 0.8 and -0.5 still give 0.3.
    for (int i = 0; i < frames * 2; ++i) {
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
}

} // namespace rt
