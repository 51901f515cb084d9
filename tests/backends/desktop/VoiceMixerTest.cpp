/*
 * Mixes short clips of one constant value, so the level of an output sample tells which voices
 * sounded in that frame and at what volume.
 */
#include "backends/desktop/VoiceMixer.h"
#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<const rt::AudioClip> constantClip(float value, std::int64_t frames) {
    return std::make_shared<rt::AudioClip>("c", "", 1, 100,
                                           std::vector<float>(std::size_t(frames), value));
}

TEST(VoiceMixer, VoicesAreSummedScaledByVolumeAndEndWithTheirClipUnlessLooping) {
    struct Case {
        bool loop;
        float afterEnd;
    };
    for (Case k : {Case{false, 0.0f}, Case{true, 0.2f}}) {
        rt::VoiceMixer mixer(100);
        rt::AudioOutput::VoiceSettings s;
        s.loop = k.loop;
        mixer.start(constantClip(0.2f, 4), s);
        // The settings object is reused, so the first voice has to keep the volume and loop it
        // started with: 0.2 + 0.2 * 0.5 = 0.3 while both sound.
        s.volume = 0.5f;
        s.loop = false;
        mixer.start(constantClip(0.2f, 2), s);
        float out[16];
        mixer.mix(out, 8);
        EXPECT_FLOAT_EQ(out[0], 0.3f);
        EXPECT_FLOAT_EQ(out[1], 0.3f) << "mono on both channels";
        // Two samples per frame: index 2 * 3 is frame 3, past the 2-frame clip but inside the
        // 4-frame one.
        EXPECT_FLOAT_EQ(out[2 * 3], 0.2f) << "the short voice ended";
        EXPECT_FLOAT_EQ(out[2 * 5], k.afterEnd) << k.loop;
    }
}

TEST(VoiceMixer, AStoppedVoiceIsSilentAndCollected) {
    rt::VoiceMixer mixer(100);
    // Only 2 of the 100 frames are mixed, so the silence comes from the stop, not from the clip's
    // end.
    auto id = mixer.start(constantClip(0.5f, 100), {});
    mixer.stop(id);
    float out[4];
    mixer.mix(out, 2);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    mixer.collect();
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

} // namespace
