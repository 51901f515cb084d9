#pragma once
/// A sound clip of the content folder (WAV or OGG Vorbis), decoded once when it loads.

#include "platform/content/Asset.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class AssetDatabase;

/// A decoded sound: interleaved float samples in [-1, 1], their channel count and rate.
/// The headless backend only needs the length; the samples are kept for an audio output
/// that mixes them. Immutable once built, so sources share one clip freely.
class AudioClip : public Asset {
public:
    static constexpr AssetKind kAssetKind = AssetKinds::kAudio;

    /// A clip from decoded samples; `samples.size()` must be a multiple of `channels`.
    AudioClip(std::string name, std::string path, int channels, int sampleRate,
              std::vector<float> samples);

    /// A silent clip of the given length, rounded to whole frames at the rate, for tests
    /// and tools that need a clip of a known length without a file.
    static std::shared_ptr<AudioClip> silence(std::string name, double seconds,
                                              int sampleRate = 1000);

    AssetKind kind() const override { return kAssetKind; }

    /// Duration in seconds: frames divided by the sample rate.
    double length() const;
    int channels() const { return m_channels; }
    int sampleRate() const { return m_sampleRate; }
    /// Number of sample frames (one sample per channel each).
    std::int64_t frames() const;
    /// Interleaved samples, frame by frame.
    const std::vector<float>& samples() const { return m_samples; }

private:
    int m_channels;
    int m_sampleRate;
    std::vector<float> m_samples;
};

/// Registers the loader of audio clips (".wav", ".ogg") with the database. The file is
/// decoded with libsndfile from the bytes the database read; a file it cannot decode is
/// logged with its path and given as nothing.
void registerAudioLoader(AssetDatabase& database);

} // namespace rt
