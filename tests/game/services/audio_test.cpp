// Sounds by name: a source each, varied volume and pitch per play, and the sound switch.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "game/services/audio_manager.h"

namespace {

using numhop::AudioManager;
using numhop::Sound;

// These tests run an AudioManager in a real engine whose audio output is replaced by a fake that
// records each request. A sound gets its source when the manager wakes, and the stored switch is
// read in the start hook one frame later, so a play is heard only after both. An audible play then
// shows up twice: as gain and pitch on the fake source, and as a "sound" event in the engine's
// log. The tests compare the two, or count events where source ids would shift.
constexpr int STAGE = 0;
constexpr float FRAME = 1.0f / 60;

/// What the manager asked of each source; source ids are index + 1.
struct FakeSource {
    std::string clip;
    bool loop = false;
    std::string group;
    int plays = 0;
    float gain = 0.0f;
    float pitch = 0.0f;
    bool stopped = false;
    bool destroyed = false;
};

// Sources are appended and never erased, so a destroyed one can still be read through its flag.
// The first source gets id 1, the size of the list after the push.
class FakeAudio : public engine::AudioOutput {
public:
    std::vector<FakeSource> sources;

    // The samples are dropped: the tests know a clip only by the name given to CreateSource.
    void AddClip(std::string_view, const std::vector<float>&, int) override {}
    engine::AudioSourceId CreateSource(std::string_view clip, bool loop,
                                       const engine::MixerGroup& output) override {
        sources.push_back({.clip = std::string(clip), .loop = loop, .group = output.name});
        return static_cast<engine::AudioSourceId>(sources.size());
    }
    void DestroySource(engine::AudioSourceId source) override { At(source).destroyed = true; }
    void Play(engine::AudioSourceId source, float gain, float pitch) override {
        FakeSource& s = At(source);
        ++s.plays;
        s.gain = gain;
        s.pitch = pitch;
    }
    void Stop(engine::AudioSourceId source) override { At(source).stopped = true; }
    // An id of 0 or one never handed out makes at() throw instead of reading a stray element. The
    // reference holds only until the next CreateSource, since growing the vector may move its
    // elements.
    FakeSource& At(engine::AudioSourceId source) { return sources.at(source - 1); }
};

class Audio : public ::testing::Test {
protected:
    Audio() {
        engine::SetLogEcho(false);
        // The slot is static and outlives each test's engine.
        AudioManager::instance = nullptr;
        auto fake = std::make_unique<FakeAudio>();
        // The raw pointer is taken before the move, which leaves `fake` null. From then on the
        // world owns the output and the fixture merely looks at it.
        output = fake.get();
        world.SetAudio(std::move(fake));
        world.scenes.Register(STAGE, "Stage", [](engine::Scene&) {});
        world.scenes.LoadSceneNow(STAGE);
    }

    /// A manager holding these sounds, routed to the group "Sfx", set up before it wakes as
    /// a scene's would be. Its start hook waits for the next frame.
    AudioManager* Make(std::vector<Sound> sounds) {
        engine::SceneObject* object = world.CreateObject("Audio");
        object->SetActive(false);
        auto* manager = object->AddComponent<AudioManager>();
        manager->mixerGroup.name = "Sfx";
        manager->sounds = std::move(sounds);
        // The manager wakes here, not at AddComponent, because its object was inactive until now.
        // The wake creates the sources at once from the filled list and group, so they exist when
        // Make returns.
        object->SetActive(true);
        return manager;
    }
    // The frame runs the start hook, which reads the stored switch. A test that wants a given
    // setting must store it before this call.
    AudioManager* MakeStarted(std::vector<Sound> sounds) {
        AudioManager* manager = Make(std::move(sounds));
        world.RunFrame(FRAME);
        return manager;
    }

    // The log keeps growing through a test, so callers take the last entry or compare the count
    // before and after a step.
    std::vector<engine::RecordedEvent> Plays() const {
        std::vector<engine::RecordedEvent> plays;
        for (const auto& e : world.events.Events())
            if (e.kind == "sound") plays.push_back(e);
        return plays;
    }
    // A missing key fails the test but returns 0, so the remaining checks still run. A field that
    // holds another type than double throws from std::get.
    static double Field(const engine::RecordedEvent& e, const std::string& key) {
        for (const auto& f : e.fields)
            if (f.key == key) return std::get<double>(f.value);
        ADD_FAILURE() << "no field " << key;
        return 0.0;
    }

    engine::Engine world{3};
    FakeAudio* output = nullptr;
};

TEST_F(Audio, EverySoundGetsASourceOfItsOwnRoutedToTheManagersGroup) {
    Sound positive{.name = "Positive", .clip = "positive.wav"};
    // A group set on the sound itself has no effect: the source is expected in the manager's
    // "Sfx".
    positive.mixerGroup.name = "Ignored";
    Sound loop{.name = "Music", .clip = "music.ogg", .loop = true};
    AudioManager* manager = Make({positive, loop});

    ASSERT_EQ(output->sources.size(), 2u);
    EXPECT_EQ(manager->sounds[0].source, 1);
    EXPECT_EQ(manager->sounds[1].source, 2);
    EXPECT_EQ(output->At(1).clip, "positive.wav");
    EXPECT_FALSE(output->At(1).loop);
    EXPECT_EQ(output->At(2).clip, "music.ogg");
    EXPECT_TRUE(output->At(2).loop);
    for (const FakeSource& s : output->sources) EXPECT_EQ(s.group, "Sfx");

    engine::Destroy(manager->Owner());
    // Destruction takes effect during the frame, and the manager then gives back both sources.
    world.RunFrame(FRAME);
    for (const FakeSource& s : output->sources) EXPECT_TRUE(s.destroyed);
}

// The expected value is base * (1 + variance * (draw - 0.5)). With volume 0.75, variance 0.1 and
// draw 0 that is 0.75 * 0.95 = 0.7125, and with draw 1 it is 0.75 * 1.05 = 0.7875.
TEST_F(Audio, EachPlayVariesVolumeAndPitchByHalfTheVarianceEachWay) {
    struct Case {
        float volume, volumeVariance, pitch, pitchVariance;
        float volumeDraw, pitchDraw;  ///< fed to the generator, 0 and 1 being its ends
        float expectedVolume, expectedPitch;
    };
    const Case cases[] = {
        {0.75f, 0.1f, 1.0f, 0.1f, 0.0f, 0.0f, 0.7125f, 0.95f},
        {0.75f, 0.1f, 1.0f, 0.1f, 1.0f, 1.0f, 0.7875f, 1.05f},
        // The volume draws first, the pitch second.
        {0.75f, 0.1f, 1.0f, 0.1f, 0.0f, 1.0f, 0.7125f, 1.05f},
        {0.75f, 0.1f, 1.0f, 0.1f, 0.5f, 0.5f, 0.75f, 1.0f},
        // No variance: exactly the base values at either end.
        {0.4f, 0.0f, 2.0f, 0.0f, 0.0f, 1.0f, 0.4f, 2.0f},
        {0.4f, 0.0f, 2.0f, 0.0f, 1.0f, 0.0f, 0.4f, 2.0f},
        // The widest spread: half the base value either way.
        {1.0f, 1.0f, 0.5f, 1.0f, 0.0f, 1.0f, 0.5f, 0.75f},
    };
    AudioManager* manager = MakeStarted({{.name = "Positive"}});
    // A reference into the manager's own list, so each case changes the sound that the next Play
    // reads, and source 1 serves them all.
    Sound& sound = manager->sounds[0];
    for (const Case& c : cases) {
        sound.volume = c.volume;
        sound.volumeVariance = c.volumeVariance;
        sound.pitch = c.pitch;
        sound.pitchVariance = c.pitchVariance;
        world.random.FeedValues({c.volumeDraw, c.pitchDraw});
        manager->Play("Positive");

        SCOPED_TRACE(testing::Message()
                     << "volume " << c.volume << " draws " << c.volumeDraw << ", " << c.pitchDraw);
        EXPECT_NEAR(output->At(1).gain, c.expectedVolume, 1e-6);
        EXPECT_NEAR(output->At(1).pitch, c.expectedPitch, 1e-6);
        const engine::RecordedEvent play = Plays().back();
        EXPECT_EQ(play.name, "Positive");
        // Exact equality is right here, as widening a float to double loses nothing. The checks
        // above need a tolerance because their expected values are rounded decimals.
        EXPECT_EQ(Field(play, "volume"), double{output->At(1).gain});
        EXPECT_EQ(Field(play, "pitch"), double{output->At(1).pitch});
    }
}

// The value counts only where `stored` is true; otherwise the key is absent, and an absent key
// means sound on.
TEST_F(Audio, TheStoredSwitchDecidesFromTheStartHookOn) {
    struct Case {
        const char* what;
        bool stored;
        int value;
        bool audible;
    };
    const Case cases[] = {
        {"fresh install", false, 0, true},
        {"off", true, 0, false},
        {"on", true, 1, true},
        {"any other number is on", true, -7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioManager::instance = nullptr;
        engine::Prefs().DeleteKey(AudioManager::SOUND_PPREF);
        if (c.stored) engine::Prefs().SetInt(AudioManager::SOUND_PPREF, c.value);
        AudioManager* manager = MakeStarted({{.name = "Positive"}});
        // Each round adds a source to the same fake, so the second round plays source 2. Counting
        // events avoids tracking that id.
        size_t before = Plays().size();
        manager->Play("Positive");
        EXPECT_EQ(Plays().size() - before, c.audible ? 1u : 0u);
        engine::Destroy(manager->Owner());
        world.RunFrame(FRAME);
    }
}

TEST_F(Audio, TheSwitchIsStoredAndHoldsForTheNextPlay) {
    engine::Prefs().SetInt(AudioManager::SOUND_PPREF, 0);
    // Saving first leaves the store with no pending change, so the unsaved change found at the end
    // comes from the switch.
    engine::Prefs().Save();
    AudioManager* manager = MakeStarted({{.name = "Positive"}});
    manager->Play("Positive");
    EXPECT_EQ(output->At(1).plays, 0);

    manager->ActivateSound();
    // The default of -1 tells a missing key from a stored 0 or 1.
    EXPECT_EQ(engine::Prefs().GetInt(AudioManager::SOUND_PPREF, -1), 1);
    manager->Play("Positive");
    EXPECT_EQ(output->At(1).plays, 1);

    manager->DesactivateSound();
    EXPECT_EQ(engine::Prefs().GetInt(AudioManager::SOUND_PPREF, -1), 0);
    manager->Play("Positive");
    EXPECT_EQ(output->At(1).plays, 1);
    // Written, not saved: the switch waits for the next save of the store.
    EXPECT_TRUE(engine::Prefs().HasUnsavedChanges());
}

TEST_F(Audio, APlayBeforeTheStartHookIsSilentWhateverIsStored) {
    engine::Prefs().SetInt(AudioManager::SOUND_PPREF, 1);
    AudioManager* manager = Make({{.name = "Positive"}});
    manager->Play("Positive");
    EXPECT_EQ(output->At(1).plays, 0);
    EXPECT_TRUE(Plays().empty());

    // The early play was dropped, not queued: after this frame and one more Play the count is 1,
    // not 2.
    world.RunFrame(FRAME);
    manager->Play("Positive");
    EXPECT_EQ(output->At(1).plays, 1);
}

// Case and a trailing space matter, and an unknown or empty name does nothing. Of two sounds with
// the same name, the second has a source but is not reached by name.
TEST_F(Audio, NamesMatchExactlyAndTheFirstOfANameIsPlayed) {
    struct Case {
        const char* name;
        int playsOfFirst, playsOfSecond;
    };
    const Case cases[] = {
        {"Positive", 1, 0}, {"positive", 0, 0}, {"Positive ", 0, 0}, {"", 0, 0}, {"Jingle", 0, 0},
    };
    AudioManager* manager = MakeStarted({{.name = "Positive"}, {.name = "Positive"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        output->At(1).plays = output->At(2).plays = 0;
        size_t before = Plays().size();
        manager->Play(c.name);
        EXPECT_EQ(output->At(1).plays, c.playsOfFirst);
        EXPECT_EQ(output->At(2).plays, c.playsOfSecond);
        // Only the first sound can play here, so its count is also the number of new events.
        EXPECT_EQ(Plays().size() - before, static_cast<size_t>(c.playsOfFirst));
    }
}

// Three plays give three events but still two sources. The looping sound is left running when the
// switch goes off, which only affects later plays.
TEST_F(Audio, PlayingAgainRestartsTheOneSourceAndSwitchingOffStopsNothing) {
    AudioManager* manager = MakeStarted({{.name = "Positive"}, {.name = "Music", .loop = true}});
    manager->Play("Positive");
    manager->Play("Positive");
    manager->Play("Music");
    EXPECT_EQ(output->sources.size(), 2u);
    EXPECT_EQ(output->At(1).plays, 2);
    EXPECT_EQ(Plays().size(), 3u);

    manager->DesactivateSound();
    for (const FakeSource& s : output->sources) EXPECT_FALSE(s.stopped);
}

}  // namespace
