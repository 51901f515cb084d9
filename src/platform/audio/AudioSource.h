#pragma once
/// A component that plays audio clips from its object: one played clip (set with the
/// clip, started with play) and any number of one-shot sounds layered over it.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/core/Component.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

/// Timing follows game time, in every backend: a clip started in a frame of time t with
/// length L is sounding while the frame time is below t + L (with the scheduler's 1e-9 s
/// tolerance, so that it ends in the same frame as a wait of L begun with it); a looping
/// played clip sounds until it is stopped. Nothing has to advance per frame for that, so
/// every step of a frame sees the same answer. The late per-frame call only drops
/// finished sounds and sends the object's position to the output.
///
/// Every operation is recorded in the journal as a "sound" entry with the object's path,
/// the action ("clip", "play", "oneshot", "stop", "volume", "loop", "spatialBlend") and the
/// clip's name. Deactivating the object or disabling the source silences it, recorded as a
/// "stop" when something was sounding; activating it plays the clip when playOnAwake is set.
class AudioSource : public Component {
public:
    static constexpr const char* kClassName = "AudioSource";
    static void describe(ClassBuilder<AudioSource>& b);

    /// The clip that play() starts.
    const std::shared_ptr<AudioClip>& clip() const { return m_clip; }
    /// Changes the clip; a different clip stops the played one (one-shots go on).
    void setClip(std::shared_ptr<AudioClip> clip);

    float volume() const { return m_volume; }
    /// Clamped to 0..1.
    void setVolume(float volume);
    bool loop() const { return m_loop; }
    void setLoop(bool loop);
    bool playOnAwake() const { return m_playOnAwake; }
    void setPlayOnAwake(bool play) { m_playOnAwake = play; }
    /// 0 is plain two-dimensional sound, 1 fully placed in space.
    float spatialBlend() const { return m_spatialBlend; }
    /// Clamped to 0..1.
    void setSpatialBlend(float blend);

    /// Starts the clip from its beginning, restarting it when it plays. Warns and does
    /// nothing without a clip or on an inactive object or disabled source.
    void play();
    /// Silences everything the source plays, one-shots included.
    void stop();
    /// Plays a clip once, layered over whatever sounds; it does not change the clip and
    /// isPlaying does not report it. `volumeScale` multiplies the source's volume.
    void playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

    /// The played clip is sounding (one-shots are not counted).
    bool isPlaying() const;
    /// Name of the played clip while it sounds, else empty.
    std::string playingClipName() const;
    /// The played clip or a one-shot of that name is sounding.
    bool isSounding(std::string_view clipName) const;
    /// Nothing sounds: no played clip and no one-shot.
    bool isSilent() const;
    /// Seconds since the played clip started, wrapped for a looping one; 0 when it doesn't
    /// play.
    double playbackTime() const;

    /// When the soonest sound that is not looping ends (its voice is let go then).
    double nextWakeTime() const override;

protected:
    void onEnable() override;
    void onDisable() override;
    void onLateUpdate() override;

private:
    struct Sound {
        std::shared_ptr<AudioClip> clip;
        double startTime = 0.0;
        float volumeScale = 1.0f;
        AudioOutput::VoiceId voice = 0;
    };

    bool canPlay(const char* operation) const;
    bool sounds(const Sound& sound, bool looping) const;
    AudioOutput::VoiceSettings settings(const Sound& sound, bool loop) const;
    AudioOutput* output() const;
    Sound start(std::shared_ptr<AudioClip> clip, float volumeScale, bool loop);
    void stopVoice(const Sound& sound);
    /// Silences everything without recording; true when something was sounding.
    bool silence();
    void record(std::string_view action, const AudioClip* clip, nlohmann::json extra = {});
    void sendSettings();
    double now() const;

    std::shared_ptr<AudioClip> m_clip;
    float m_volume = 1.0f;
    bool m_loop = false;
    bool m_playOnAwake = false;
    float m_spatialBlend = 0.0f;

    /// The played clip while it was started and not stopped; it may have run out.
    std::optional<Sound> m_played;
    std::vector<Sound> m_oneShots;
};

} // namespace rt
