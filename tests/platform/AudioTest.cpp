/*
 * Checks audio from the file on disk to the voices an output is asked for. The loader tests write
 * real sound files into a temporary content folder and read them back through the asset database,
 * once on their own and once through a scene file. The source tests use silent clips of known
 * length and move game time on by fixed steps, so each end of playback falls on a known frame.
 * What a source did is read from its own state, from the sound entries of the engine's journal, or
 * from an output that logs its calls.
 */
#include "platform/PlatformClasses.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/AssetDatabase.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

/// A content folder in the temporary directory, removed with the fixture.
class AudioContent : public ::testing::Test {
protected:
    void SetUp() override {
        root = m_base / "content";
        fs::create_directories(root);
    }

    /// Writes a sine tone with libsndfile in the given major format and encoding.
    void writeTone(const std::string& relative, int format, int rate, int channels,
                   sf_count_t frames) {
        const fs::path path = root / relative;
        fs::create_directories(path.parent_path());
        SF_INFO info{};
        info.samplerate = rate;
        info.channels = channels;
        info.format = format;
        SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
        // ASSERT macros return from the enclosing function without a value, so this helper has to
        // stay void.
        ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
        // libsndfile counts frames, one sample per channel, while the buffer is interleaved: 4410
        // stereo frames need 8820 floats.
        std::vector<float> samples(static_cast<std::size_t>(frames * channels));
        for (std::size_t i = 0; i < samples.size(); ++i) {
            // The sine runs over the sample index and not over the frame, so neighbouring channels
            // hold successive points of one wave. A test that computes an expected sample must use
            // the same index: frame 20 starts at 20 in mono and at 40 in stereo.
            samples[i] = 0.5f * std::sin(static_cast<float>(i) * 0.05f);
        }
        ASSERT_EQ(sf_writef_float(file, samples.data(), frames), frames);
        // Closing completes the header and writes out what is still buffered, so it has to happen
        // before a test loads the file.
        sf_close(file);
    }

    void writeText(const std::string& relative, std::string_view text) {
        const fs::path path = root / relative;
        fs::create_directories(path.parent_path());
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk when the helper returns. Binary mode keeps line ends as they are given.
        std::ofstream(path, std::ios::binary) << text;
    }

    fs::path root;

private:
    testsupport::TempFolder m_base{"portiqa-audio"};
};

TEST_F(AudioContent, ClipsTakeTheirLengthAndFormatFromWavAndOggFiles) {
    struct Case {
        const char* path;
        int format;
        int rate;
        int channels;
        sf_count_t frames;
        double length;
    };
    // Each length is frames divided by rate, whatever the channel count: 12000 / 8000 = 1.5, 4410
    // / 22050 = 0.2 and 33075 / 44100 = 0.75. A new case has to keep these three columns in step.
    const Case cases[] = {
        {"sounds/timbre.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1, 12000, 1.5},
        {"sounds/stereo.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 22050, 2, 4410, 0.2},
        {"voices/puertaAbierta_ES.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 2, 33075, 0.75},
    };
    for (const Case& c : cases) {
        writeTone(c.path, c.format, c.rate, c.channels, c.frames);
    }
    rt::AssetDatabase database(root);
    rt::registerAudioLoader(database);
    for (const Case& c : cases) {
        auto clip = database.load<rt::AudioClip>(c.path);
        ASSERT_NE(clip, nullptr) << c.path;
        // The name drops folder and extension, giving "timbre" for "sounds/timbre.wav", while the
        // path stays exactly as it was passed to load.
        EXPECT_EQ(clip->name(), fs::path(c.path).stem().string()) << c.path;
        EXPECT_EQ(clip->path(), c.path);
        EXPECT_EQ(clip->sampleRate(), c.rate) << c.path;
        EXPECT_EQ(clip->channels(), c.channels) << c.path;
        EXPECT_EQ(clip->frames(), c.frames) << c.path;
        EXPECT_DOUBLE_EQ(clip->length(), c.length) << c.path;
        EXPECT_EQ(clip->samples().size(), static_cast<std::size_t>(c.frames * c.channels));
        // Decoded, not silence: the tone's first samples come back (lossy for Vorbis).
        EXPECT_NEAR(clip->samples()[static_cast<std::size_t>(20 * c.channels)],
                    0.5f * std::sin(static_cast<float>(20 * c.channels) * 0.05f), 0.05f)
            << c.path;
    }
}

TEST_F(AudioContent, AFileThatIsNoAudioIsLoggedWithItsPathAndGivesNothing) {
    writeText("sounds/broken.wav", "RIFF but not really a wave file");
    rt::AssetDatabase database(root);
    rt::registerAudioLoader(database);
    // The capture has to be in place before the load, because the message is logged while the load
    // runs.
    rt::ScopedLogCapture log;
    EXPECT_EQ(database.load<rt::AudioClip>("sounds/broken.wav"), nullptr);
    EXPECT_EQ(log.count(rt::LogLevel::Error, "Audio clip 'sounds/broken.wav' cannot be decoded"),
              1u)
        << ::testing::PrintToString(log.messages());
}

// Covers the whole way from JSON to a sounding source. The platform classes are registered before
// the scene is loaded because the scene names its component by the class name "AudioSource", and
// the clip field is a path relative to the content root.
TEST_F(AudioContent, ASceneSetsTheSourcesFieldsAndItsClipFromTheContent) {
    rt::registerPlatformClasses();
    writeTone("sounds/timbre.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 8000, 1, 4000);
    writeText("scenes/monitor.json", R"({"kind": "scene", "objects": [{"name": "QEX",
        "components": [{"class": "AudioSource", "fields": {"clip": "sounds/timbre.wav",
        "volume": 0.5, "loop": true, "playOnAwake": true, "spatialBlend": 1}}]}]})");
    rt::Engine engine(rt::EngineOptions{root});
    // The scene is asked for by its bare name, which stands for scenes/monitor.json under the
    // root.
    ASSERT_NE(engine.loadScene("monitor"), nullptr);
    auto* source = engine.find("QEX")->getComponent<rt::AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->clip(), nullptr);
    EXPECT_EQ(source->clip()->name(), "timbre");
    // 4000 frames at 8000 per second make 0.5 s, so the two seconds run below cover four passes;
    // without the loop flag the clip would have ended after the first.
    EXPECT_DOUBLE_EQ(source->clip()->length(), 0.5);
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    EXPECT_TRUE(source->loop());
    EXPECT_FLOAT_EQ(source->spatialBlend(), 1.0f);
    // Play on awake, looping: still playing well past the clip's length.
    engine.runSeconds(2.0);
    EXPECT_EQ(source->playingClipName(), "timbre");
}

/// A world with one live object carrying a source, and the journal's sound entries.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        object = engine.createObject("Monitor");
        // The source sits on a child, which gives it the path "Monitor/QEX" and lets a test
        // deactivate the parent to see the effect reach the source.
        engine.createObject("QEX", object);
        source = object->child(0)->addComponent<rt::AudioSource>();
        // The callback holds a pointer to the fixture and keeps only sound entries, so other
        // journal traffic cannot disturb the expected lists.
        engine.journal().subscribe([this](const nlohmann::json& e) {
            if (e["type"] == "sound") {
                sounds.push_back(e);
            }
        });
    }

    // Reduces each entry to "action clip", such as "play timbre", so that a test can compare the
    // whole sequence, order included.
    std::vector<std::string> actions() const {
        std::vector<std::string> out;
        for (const auto& e : sounds) {
            out.push_back(e["action"].get<std::string>() + " " + e["clip"].get<std::string>());
        }
        return out;
    }

    // Before the engine: its teardown silences the source, which still records.
    std::vector<nlohmann::json> sounds;
    // With steps of 0.1 the bell ends on the third frame and the voice on the fifth, so tests can
    // look at moments when only the voice still sounds.
    std::shared_ptr<rt::AudioClip> bell = rt::AudioClip::silence("timbre", 0.3);
    std::shared_ptr<rt::AudioClip> voice = rt::AudioClip::silence("puertaAbiertaES", 0.5);
    rt::Engine engine;
    rt::SceneObject* object = nullptr;
    rt::AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, APlayedClipPlaysUntilItsLengthHasPassedInGameTime) {
    struct Case {
        double dt;
        double length;
        int lastPlayingFrame;
    };
    // Played between frames at time 0: playing while the frame's time is below the length.
    for (const Case& c :
         {Case{0.1, 0.3, 2}, Case{1.0 / 60.0, 1.0, 59}, Case{0.25, 0.3, 1}, Case{0.1, 0.05, 0}}) {
        // A fresh engine for each case starts the clock at 0 again; the fixture's engine is not
        // used here.
        rt::Engine world;
        auto* s = world.createObject("Source")->addComponent<rt::AudioSource>();
        s->setClip(rt::AudioClip::silence("timbre", c.length));
        s->play();
        EXPECT_TRUE(s->isPlaying() || c.length == 0.0);
        // Runs one frame past the last playing one, so the stop itself is checked and must not
        // come a frame late through rounding, for instance on frame 60 of the 1/60 case.
        for (int frame = 1; frame <= c.lastPlayingFrame + 1; ++frame) {
            world.step(c.dt);
            const bool expected = frame <= c.lastPlayingFrame;
            EXPECT_EQ(s->isPlaying(), expected) << "dt " << c.dt << " frame " << frame;
            EXPECT_EQ(s->isSounding("timbre"), expected) << "dt " << c.dt << " frame " << frame;
            EXPECT_EQ(s->playingClipName(), expected ? "timbre" : "");
        }
    }
}

TEST_F(AudioSourceTest, AClipPlayedInAFrameCountsItsLengthFromThatFramesTime) {
    source->setClip(bell);
    engine.runFrames(3, 0.1); // t = 0.3
    source->play();
    engine.step(0.1);
    engine.step(0.1); // 0.5: still within 0.3 + 0.3
    EXPECT_TRUE(source->isPlaying());
    engine.step(0.1); // 0.6
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isSilent());
}

// The second play at 0.2 moves the end from 0.3 to 0.5. The check at 0.4 separates the two: a clip
// that had kept its first start would be over by then.
TEST_F(AudioSourceTest, PlayingAgainRestartsTheClipFromItsBeginning) {
    source->setClip(bell);
    source->play();
    engine.runFrames(2, 0.1);
    EXPECT_NEAR(source->playbackTime(), 0.2, 1e-9);
    source->play(); // at 0.2: plays until 0.5
    EXPECT_DOUBLE_EQ(source->playbackTime(), 0.0);
    engine.runFrames(2, 0.1);
    EXPECT_TRUE(source->isPlaying());
    engine.step(0.1);
    EXPECT_FALSE(source->isPlaying());
}

// isPlaying and playingClipName speak only for the clip started by play, isSounding also finds
// one-shots by clip name, and isSilent needs both kinds to be over. The one-shot also leaves the
// assigned clip as it was.
TEST_F(AudioSourceTest, AOneShotSoundsForItsLengthWithoutBeingTheSourcesPlayingClip) {
    source->setClip(bell);
    source->playOneShot(voice);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->playingClipName(), "");
    EXPECT_EQ(source->clip(), bell);
    EXPECT_TRUE(source->isSounding("puertaAbiertaES"));
    EXPECT_FALSE(source->isSounding("timbre"));
    EXPECT_FALSE(source->isSilent());
    engine.runFrames(4, 0.1);
    EXPECT_TRUE(source->isSounding("puertaAbiertaES"));
    engine.step(0.1); // 0.5
    EXPECT_FALSE(source->isSounding("puertaAbiertaES"));
    EXPECT_TRUE(source->isSilent());
}

TEST_F(AudioSourceTest, OneShotsLayerOverThePlayedClipAndStopSilencesThemAll) {
    source->setClip(bell);
    source->play();
    source->playOneShot(voice);
    // The same clip is layered twice, so stop has to end both copies and not just the first one it
    // finds by name.
    source->playOneShot(voice);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->isSounding("puertaAbiertaES"));
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->isSounding("timbre"));
    EXPECT_FALSE(source->isSounding("puertaAbiertaES"));
    EXPECT_TRUE(source->isSilent());
    // A further frame makes sure that nothing comes back once the source has been stopped.
    engine.step(0.1);
    EXPECT_TRUE(source->isSilent());
}

// Clearing the loop flag must not measure the clip from its first start: at 1.0 s that start is
// far more than 0.3 s ago, and the sound would break off at once. The current pass began at 0.9,
// so it still plays at 1.1 and ends at 1.2.
TEST_F(AudioSourceTest, ALoopingClipPlaysUntilStopped) {
    source->setClip(bell);
    source->setLoop(true);
    source->play();
    engine.runFrames(10, 0.1); // 1.0 s: the fourth pass, 0.1 s in
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->playbackTime(), 0.1, 1e-9);
    source->setLoop(false); // finishes the pass it is in, at 1.2
    engine.step(0.1);
    EXPECT_TRUE(source->isPlaying());
    engine.step(0.1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ChangingTheClipStopsThePlayedOneButNotTheOneShots) {
    source->setClip(bell);
    source->play();
    source->playOneShot(voice);
    // The new clip is the one already sounding as a one-shot. isSounding therefore stays true
    // through the one-shot, while isPlaying turns false because assigning a clip does not start
    // it.
    source->setClip(voice);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isSounding("puertaAbiertaES"));
    EXPECT_FALSE(source->isSounding("timbre"));
}

TEST_F(AudioSourceTest, EveryOperationIsRecordedWithTheObjectsPathAndTheClip) {
    // Steps once first, so the entries must carry frame 1 and time 0.1 and cannot pass with values
    // left at zero.
    engine.step(0.1);
    source->setClip(bell);
    source->play();
    source->playOneShot(voice);
    source->setSpatialBlend(0.0f); // unchanged: nothing to record
    source->setSpatialBlend(1.0f);
    source->setVolume(0.25f);
    source->stop();
    // Changes of blend and volume are filed under the assigned clip, and stop gives one entry
    // although a one-shot was sounding as well.
    EXPECT_EQ(actions(),
              (std::vector<std::string>{"clip timbre", "play timbre", "oneshot puertaAbiertaES",
                                        "spatialBlend timbre", "volume timbre", "stop timbre"}));
    for (const auto& e : sounds) {
        EXPECT_EQ(e["object"], "Monitor/QEX");
        EXPECT_EQ(e["frame"], 1);
        EXPECT_DOUBLE_EQ(e["time"].get<double>(), 0.1);
    }
    // Index 3 is the spatialBlend entry in the list above; it carries the new value.
    EXPECT_FLOAT_EQ(sounds[3]["value"].get<float>(), 1.0f);
}

TEST_F(AudioSourceTest, PlayingWithoutAClipOrOnAnInactiveObjectWarnsAndRecordsNothing) {
    rt::ScopedLogCapture log;
    source->play();
    source->playOneShot(nullptr);
    source->setClip(bell);
    // Assigning the clip records an entry of its own, which would otherwise fail the check for an
    // empty list below.
    sounds.clear();
    // Only the parent is deactivated; the source's own object counts as inactive through it.
    object->setActive(false);
    source->play();
    source->playOneShot(voice);
    EXPECT_TRUE(source->isSilent());
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(log.count(rt::LogLevel::Warning, "'Monitor/QEX' has no clip"), 1u);
    EXPECT_EQ(log.count(rt::LogLevel::Warning, "no clip to play as a one-shot"), 1u);
    EXPECT_EQ(log.count(rt::LogLevel::Warning, "its object is inactive"), 2u)
        << ::testing::PrintToString(log.messages());
}

// Deactivating ends the played clip and the one-shot under a single "stop timbre" entry.
// Activating again starts only the assigned clip, because of play on awake; the one-shot is not
// resumed. Setting the play-on-awake flag leaves no entry.
TEST_F(AudioSourceTest, DeactivatingSilencesTheSourceAndActivatingPlaysOnAwake) {
    source->setClip(bell);
    source->setPlayOnAwake(true);
    source->play();
    source->playOneShot(voice);
    object->setActive(false);
    EXPECT_TRUE(source->isSilent());
    object->setActive(true);
    EXPECT_EQ(source->playingClipName(), "timbre");
    EXPECT_FALSE(source->isSounding("puertaAbiertaES"));
    EXPECT_EQ(actions(),
              (std::vector<std::string>{"clip timbre", "play timbre", "oneshot puertaAbiertaES",
                                        "stop timbre", "play timbre"}));
}

/// Records what the source asks of the output.
class RecordingOutput : public rt::AudioOutput {
public:
    VoiceId startVoice(std::shared_ptr<const rt::AudioClip> clip,
                       const VoiceSettings& settings) override {
        log.push_back("start " + clip->name() + " v" + std::to_string(settings.volume) +
                      (settings.loop ? " loop" : ""));
        // Voice numbers start at 1 and rise with each start, so the numbers in the expected log
        // follow from the order of the calls.
        return ++last;
    }
    void updateVoice(VoiceId voice, const VoiceSettings& settings) override {
        log.push_back("update " + std::to_string(voice) + " blend" +
                      std::to_string(settings.spatialBlend));
    }
    void stopVoice(VoiceId voice) override { log.push_back("stop " + std::to_string(voice)); }

    VoiceId last = 0;
    std::vector<std::string> log;
};

TEST_F(AudioSourceTest, TheAudioOutputStartsAndStopsAVoiceForEachSound) {
    auto output = std::make_shared<RecordingOutput>();
    // The output is installed before the first sound, so that the log holds every start from voice
    // 1 on.
    engine.setService<rt::AudioOutput>(output);
    source->setClip(bell);
    source->setVolume(0.5f);
    source->play();                  // voice 1
    source->playOneShot(voice, 0.5); // voice 2
    source->play();                  // restarts: 1 stops, 3 starts
    engine.runFrames(3, 0.1);        // the bell ends at 0.3, its voice is let go
    source->setSpatialBlend(1.0f);
    source->stop();
    // The one-shot's volume is its own scale times the source's, 0.5 * 0.5 = 0.25. The restarted
    // bell, voice 3, ends at 0.3 while the one-shot lasts until 0.5, so the blend change and the
    // final stop reach voice 2 alone.
    EXPECT_EQ(output->log,
              (std::vector<std::string>{"start timbre v0.500000", "start puertaAbiertaES v0.250000",
                                        "stop 1", "start timbre v0.500000", "stop 3",
                                        "update 2 blend1.000000", "stop 2"}));
}

} // namespace
