/*
 * Decodes audio bytes held in memory into interleaved float samples. decode() lends the bytes to
 * libsndfile through callbacks that share one MemoryFile as their cursor, checks the header, reads
 * the whole sound in one call and builds the clip. Frame count and length are derived from the
 * number of samples, so cutting the samples also shortens the reported length.
 */
#include "platform/audio/AudioClip.h"

#include "platform/content/AssetDatabase.h"
#include "platform/core/Log.h"

#include <sndfile.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

namespace rt {

namespace {

/// libsndfile reads through callbacks over the bytes the database already holds, so a clip
/// is read from disk once and the confinement checks of the database stay the only way in.
struct MemoryFile {
    const std::vector<std::uint8_t>* bytes = nullptr;
    // A byte offset, kept between 0 and size() by the seek and read callbacks.
    sf_count_t position = 0;

    sf_count_t size() const { return static_cast<sf_count_t>(bytes->size()); }
};

sf_count_t memoryLength(void* user) {
    return static_cast<MemoryFile*>(user)->size();
}

sf_count_t memorySeek(sf_count_t offset, int whence, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    sf_count_t base = 0;
    if (whence == SEEK_CUR) {
        base = file->position;
    } else if (whence == SEEK_END) {
        base = file->size();
    }
    // SEEK_SET leaves the base at 0. With 100 bytes, -8 from the end gives 92, and 10 past the end
    // stops at 100.
    file->position = std::clamp<sf_count_t>(base + offset, 0, file->size());
    return file->position;
}

sf_count_t memoryRead(void* out, sf_count_t count, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    // Limits the copy to what is left: 16 bytes wanted at position 96 of 100 give 4, and at the
    // end the result is 0.
    const sf_count_t n = std::clamp<sf_count_t>(count, 0, file->size() - file->position);
    if (n > 0) {
        std::memcpy(out, file->bytes->data() + file->position, static_cast<std::size_t>(n));
        file->position += n;
    }
    return n;
}

sf_count_t memoryWrite(const void*, sf_count_t, void*) {
    return 0; // clips are opened for reading only
}

sf_count_t memoryTell(void* user) {
    return static_cast<MemoryFile*>(user)->position;
}

std::shared_ptr<Asset> decode(const AssetSource& source) {
    // The cursor and the callback table live on the stack, so the sound must be closed before this
    // returns; each path that has opened it does so.
    MemoryFile file{&source.bytes, 0};
    SF_VIRTUAL_IO io{memoryLength, memorySeek, memoryRead, memoryWrite, memoryTell};
    // Zeroed because libsndfile expects an empty format field when it opens a file for reading.
    SF_INFO info{};
    SNDFILE* sound = sf_open_virtual(&io, SFM_READ, &info, &file);
    if (!sound) {
        Log::error("Audio clip '{}' cannot be decoded ({}): save it as PCM WAV or OGG Vorbis.",
                   source.relativePath, sf_strerror(nullptr));
        return nullptr;
    }
    // Checked before the counts are cast to unsigned and multiplied, and because frames() and
    // length() divide by channels and sample rate.
    if (info.channels <= 0 || info.samplerate <= 0 || info.frames < 0) {
        sf_close(sound);
        Log::error("Audio clip '{}' has no channels or no sample rate: export it again as PCM WAV "
                   "or OGG Vorbis.",
                   source.relativePath);
        return nullptr;
    }
    std::vector<float> samples(static_cast<std::size_t>(info.frames) *
                               static_cast<std::size_t>(info.channels));
    const sf_count_t read = sf_readf_float(sound, samples.data(), info.frames);
    sf_close(sound);
    if (read != info.frames) {
        // A truncated file still plays what it has; its length must say so too.
        Log::warning("Audio clip '{}' ends early: {} of {} frames could be read; export it again.",
                     source.relativePath, read, info.frames);
        // With 400 of 1000 stereo frames read, 800 samples remain and frames() gives 400.
        samples.resize(static_cast<std::size_t>(std::max<sf_count_t>(read, 0)) *
                       static_cast<std::size_t>(info.channels));
    }
    return std::make_shared<AudioClip>(source.name, source.relativePath, info.channels,
                                       info.samplerate, std::move(samples));
}

} // namespace

AudioClip::AudioClip(std::string name, std::string path, int channels, int sampleRate,
                     std::vector<float> samples)
    : Asset(std::move(name), std::move(path)), m_channels(channels), m_sampleRate(sampleRate),
      m_samples(std::move(samples)) {
    // Asserts vanish when NDEBUG is defined, so callers have to keep these rules themselves. The
    // parameter samples has been moved from by now, hence the test on m_samples.
    assert(channels > 0 && sampleRate > 0 && "an audio clip needs channels and a sample rate");
    assert(m_samples.size() % static_cast<std::size_t>(channels) == 0 &&
           "samples are interleaved whole frames");
}

std::shared_ptr<AudioClip> AudioClip::silence(std::string name, double seconds, int sampleRate) {
    // Half a second at 48000 gives 24000 mono frames; a negative length gives an empty clip.
    const auto frames = static_cast<std::size_t>(std::llround(std::max(seconds, 0.0) * sampleRate));
    return std::make_shared<AudioClip>(std::move(name), std::string(), 1, sampleRate,
                                       std::vector<float>(frames, 0.0f));
}

std::int64_t AudioClip::frames() const {
    return static_cast<std::int64_t>(m_samples.size() / static_cast<std::size_t>(m_channels));
}

double AudioClip::length() const {
    // 22050 frames at a rate of 44100 give 0.5; an integer division would drop the fraction.
    return static_cast<double>(frames()) / static_cast<double>(m_sampleRate);
}

void registerAudioLoader(AssetDatabase& database) {
    database.registerLoader(AssetKinds::kAudio, {".wav", ".ogg"}, decode);
}

} // namespace rt
