/*
 * Turns play, stop and one-shot calls into sounds whose ends are worked out from the engine's
 * time, so the answers are the same with or without an audio output. play and playOneShot first
 * pass canPlay, then start stamps a Sound with the current time and asks the output for a voice.
 * The queries compare that stamp with the clip's length, and the late update drops sounds that
 * have run out. The volume, loop and blend setters store the value, journal it, then push it to
 * the voices still held.
 */
#include "platform/audio/AudioSource.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/routine/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace rt {

void AudioSource::describe(ClassBuilder<AudioSource>& b) {
    b.field("clip", &AudioSource::m_clip)
        .field("volume", &AudioSource::m_volume)
        .field("loop", &AudioSource::m_loop)
        .field("playOnAwake", &AudioSource::m_playOnAwake)
        .field("spatialBlend", &AudioSource::m_spatialBlend)
        .property("isPlaying", &AudioSource::isPlaying)
        .property("playingClip", &AudioSource::playingClipName)
        .method("Play", &AudioSource::play)
        .method("Stop", &AudioSource::stop);
}

// [SECTION] Settings --------------------------------------------------------------------

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    if (clip == m_clip) {
        return;
    }
    // The played clip belongs to the old clip: it would otherwise keep sounding under a
    // name isPlaying no longer gives.
    if (m_played) {
        stopVoice(*m_played);
        m_played.reset();
    }
    // Stored before recording, so the journal entry names the new clip, or an empty name when the
    // clip was cleared.
    m_clip = std::move(clip);
    record("clip", m_clip.get());
}

void AudioSource::setVolume(float volume) {
    // Clamped before the comparison, so setting 1.5 on a source already at 1 counts as no change
    // and leaves no journal entry.
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (volume == m_volume) {
        return;
    }
    m_volume = volume;
    record("volume", m_clip.get(), {{"value", m_volume}});
    sendSettings();
}

void AudioSource::setLoop(bool loop) {
    if (loop == m_loop) {
        return;
    }
    // Handled before m_loop changes, because playbackTime only wraps while the source loops. A 2 s
    // clip started at 10 and told to stop looping at 15 is 1 s into its pass, so its start becomes
    // 14 and it ends at 16.
    if (m_played && !loop) {
        // A looping clip that stops looping finishes its current pass, so its start moves
        // to the beginning of that pass.
        m_played->startTime = now() - playbackTime();
    } else if (m_played && !sounds(*m_played, false)) {
        // A clip that has already run out must not come back by starting to loop.
        stopVoice(*m_played);
        m_played.reset();
    }
    m_loop = loop;
    record("loop", m_clip.get(), {{"value", m_loop}});
    sendSettings();
}

void AudioSource::setSpatialBlend(float blend) {
    blend = std::clamp(blend, 0.0f, 1.0f);
    if (blend == m_spatialBlend) {
        return;
    }
    m_spatialBlend = blend;
    record("spatialBlend", m_clip.get(), {{"value", m_spatialBlend}});
    sendSettings();
}

// [SECTION] Operations ------------------------------------------------------------------

void AudioSource::play() {
    if (!canPlay("Play")) {
        return;
    }
    if (!m_clip) {
        Log::warning("AudioSource on '{}' has no clip to play: assign its clip in the content or "
                     "before Play.",
                     object().path());
        return;
    }
    if (m_played) {
        // The voice id lives in the Sound about to be replaced, so the old voice is stopped first;
        // afterwards nothing here could reach it.
        stopVoice(*m_played);
    }
    m_played = start(m_clip, 1.0f, m_loop);
    record("play", m_clip.get());
}

void AudioSource::stop() {
    silence();
    // Recorded even when nothing was sounding, unlike onDisable, which records only a real
    // silencing.
    if (isLive()) {
        record("stop", m_clip.get());
    }
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!canPlay("PlayOneShot")) {
        return;
    }
    if (!clip) {
        Log::warning("AudioSource on '{}' was given no clip to play as a one-shot: assign the clip "
                     "in the content.",
                     object().path());
        return;
    }
    // Taken before the move below empties `clip`; the Sound in m_oneShots then keeps the object
    // alive for the journal call.
    const AudioClip* played = clip.get();
    // Only the lower end is limited: a scale of 3 at volume 0.5 sends 1.5 to the output.
    m_oneShots.push_back(start(std::move(clip), std::max(volumeScale, 0.0f), false));
    record("oneshot", played);
}

// [SECTION] Queries ---------------------------------------------------------------------

bool AudioSource::isPlaying() const {
    return m_played && sounds(*m_played, m_loop);
}

std::string AudioSource::playingClipName() const {
    return isPlaying() ? m_played->clip->name() : std::string();
}

bool AudioSource::isSounding(std::string_view clipName) const {
    if (isPlaying() && m_played->clip->name() == clipName) {
        return true;
    }
    return std::any_of(m_oneShots.begin(), m_oneShots.end(), [&](const Sound& s) {
        return s.clip->name() == clipName && sounds(s, false);
    });
}

bool AudioSource::isSilent() const {
    if (isPlaying()) {
        return false;
    }
    return std::none_of(m_oneShots.begin(), m_oneShots.end(),
                        [&](const Sound& s) { return sounds(s, false); });
}

double AudioSource::playbackTime() const {
    if (!isPlaying()) {
        return 0.0;
    }
    const double elapsed = now() - m_played->startTime;
    const double length = m_played->clip->length();
    // 5 s into a looping 2 s clip gives 1. A zero length is kept out because fmod by zero gives
    // NaN.
    return (m_loop && length > 0.0) ? std::fmod(elapsed, length) : elapsed;
}

// [SECTION] Lifecycle -------------------------------------------------------------------

void AudioSource::onEnable() {
    if (m_playOnAwake && m_clip) {
        play();
    }
}

void AudioSource::onDisable() {
    if (silence()) {
        record("stop", m_clip.get());
    }
}

void AudioSource::onLateUpdate() {
    // Running out is not journaled; only the voice and the entry are dropped.
    if (m_played && !sounds(*m_played, m_loop)) {
        stopVoice(*m_played);
        m_played.reset();
    }
    std::erase_if(m_oneShots, [&](const Sound& s) {
        if (sounds(s, false)) {
            return false;
        }
        stopVoice(s);
        return true;
    });
    // A moving object moves its placed sounds; plain sounds need nothing.
    if (m_spatialBlend > 0.0f) {
        sendSettings();
    }
}

// [SECTION] Helpers ---------------------------------------------------------------------

bool AudioSource::canPlay(const char* operation) const {
    if (isActiveAndEnabled()) {
        return true;
    }
    Log::warning("{} refused: the AudioSource on '{}' is disabled or its object is inactive; "
                 "activate it before playing.",
                 operation, object().path());
    return false;
}

bool AudioSource::sounds(const Sound& sound, bool looping) const {
    if (looping) {
        return true;
    }
    // A 0.5 s clip started at 2 sounds until 2.5, less the tolerance. A zero-length clip never
    // sounds without looping, not even in the frame that starts it.
    return now() < sound.startTime + sound.clip->length() - Scheduler::kTimeTolerance;
}

AudioOutput::VoiceSettings AudioSource::settings(const Sound& sound, bool loop) const {
    AudioOutput::VoiceSettings s;
    s.volume = m_volume * sound.volumeScale;
    s.loop = loop;
    s.spatialBlend = m_spatialBlend;
    s.position = object().transform().position();
    return s;
}

AudioOutput* AudioSource::output() const {
    const Engine* engine = object().engine();
    return engine ? engine->service<AudioOutput>() : nullptr;
}

AudioSource::Sound AudioSource::start(std::shared_ptr<AudioClip> clip, float volumeScale,
                                      bool loop) {
    // The voice stays 0 when there is no output or it can't play the clip; the start time still
    // drives the queries.
    Sound sound{std::move(clip), now(), volumeScale, 0};
    if (AudioOutput* out = output()) {
        sound.voice = out->startVoice(sound.clip, settings(sound, loop));
    }
    return sound;
}

// Tells only the output; callers must drop the Sound from m_played or m_oneShots themselves.
void AudioSource::stopVoice(const Sound& sound) {
    if (AudioOutput* out = output(); out && sound.voice != 0) {
        out->stopVoice(sound.voice);
    }
}

bool AudioSource::silence() {
    // Worked out before anything is cleared. A clip that ran out but was not yet dropped doesn't
    // count as sounding.
    const bool wasSounding = !isSilent();
    if (m_played) {
        stopVoice(*m_played);
        m_played.reset();
    }
    for (const Sound& s : m_oneShots) {
        stopVoice(s);
    }
    m_oneShots.clear();
    return wasSounding;
}

void AudioSource::record(std::string_view action, const AudioClip* clip, nlohmann::json extra) {
    Engine* engine = object().engine();
    if (!engine) {
        return; // a template's source: nothing plays, nothing happened
    }
    nlohmann::json fields{{"object", object().path()},
                          {"action", action},
                          {"clip", clip ? clip->name() : std::string()}};
    // The default `extra` is a null JSON value, which update would reject by throwing, so only
    // objects are merged.
    if (extra.is_object()) {
        fields.update(extra);
    }
    engine->journal().record("sound", std::move(fields));
}

void AudioSource::sendSettings() {
    AudioOutput* out = output();
    if (!out) {
        return;
    }
    if (m_played && m_played->voice != 0) {
        out->updateVoice(m_played->voice, settings(*m_played, m_loop));
    }
    for (const Sound& s : m_oneShots) {
        if (s.voice != 0) {
            out->updateVoice(s.voice, settings(s, false));
        }
    }
}

// A looping clip has no end and is left out. With the played clip ending at 3 and a one-shot at
// 2.4 the result is 2.4; with neither it is kNever.
double AudioSource::nextWakeTime() const {
    double due = wake::kNever;
    if (m_played && !m_loop && m_played->clip) {
        due = m_played->startTime + m_played->clip->length();
    }
    for (const Sound& s : m_oneShots) {
        if (s.clip) {
            due = wake::soonest(due, s.startTime + s.clip->length());
        }
    }
    return due;
}

double AudioSource::now() const {
    const Engine* engine = object().engine();
    return engine ? engine->time() : 0.0;
}

} // namespace rt
