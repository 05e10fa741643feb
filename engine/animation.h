// Keyframed animation: clips of tracks that move, turn, scale and fade an object and its
// children.
//
// A track names an object by its path from the animated object and one property of it;
// its keys are sampled linearly (rotations are slerped) and held before the first key and
// after the last. An Animation plays one clip at a time on its own object's tree, and
// writes nothing while it is not active and enabled. The frame a clip starts in shows its
// start pose; its time runs from the next frame on, in scaled game time.
//
// With the engine's reducedMotion a group's alpha is not faded: past a key it takes the next
// key's value at once, so a fade shows its end from its second frame, the first in which it
// would have shown what lies beneath, and the clip still lasts as long.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/behaviour.h"

namespace engine {

enum class AnimationProperty {
    LocalPosition,  ///< xyz
    LocalScale,     ///< xyz
    LocalRotation,  ///< a quaternion as (x, y, z, w), slerped
    GroupAlpha,     ///< x: the alpha of the object's CanvasGroup; nothing without one
};

struct AnimationKey {
    float time;  ///< seconds from the start of the clip
    glm::vec4 value;
};

struct AnimationTrack {
    /// Child names from the animated object joined by "/"; "" is the object itself.
    std::string path;
    AnimationProperty property = AnimationProperty::LocalPosition;
    std::vector<AnimationKey> keys;  ///< sorted by time
};

class AnimationClip {
public:
    std::string name;
    /// Where the clip ends or wraps; it should reach the last key of every track.
    float length = 0.0f;
    bool loop = false;
    std::vector<AnimationTrack> tracks;

    /// The track's value at `time`; a track without keys samples as zero.
    glm::vec4 Sample(const AnimationTrack& track, float time) const;
    /// As Sample, but with no value between keys: from just after a key on, the next one's.
    glm::vec4 SampleCut(const AnimationTrack& track, float time) const;
};

/// Clips are shared assets: templates and their copies point at the same one.
using AnimationClipRef = std::shared_ptr<const AnimationClip>;

/// Writes a sampled value into the property of `target`. Every property is handled here,
/// so a new one is one more case.
void ApplyAnimatedValue(SceneObject& target, AnimationProperty property, const glm::vec4& value);

/// The object at `path` under `root` (see AnimationTrack::path), or null.
SceneObject* FindAnimatedObject(SceneObject& root, std::string_view path);

class Animation : public Cloneable<Animation, Behaviour> {
public:
    /// The clip that Play() and playAutomatically start.
    AnimationClipRef clip;
    /// Plays the default clip from its start each time the animation becomes enabled.
    bool playAutomatically = true;

    Animation() = default;
    /// A copy keeps the clips and settings, and starts with nothing playing.
    Animation(const Animation& other);

    /// Registers a clip under `name`, replacing one of the same name.
    void AddClip(AnimationClipRef added, std::string name);

    /// Plays the default clip from its start; false without one.
    bool Play();
    /// Plays a registered clip, or the default one by its own name, from its start;
    /// false for an unknown name.
    bool Play(std::string_view clipName);
    /// Stops where it is: the objects keep their pose, the clip and time are kept.
    void Stop();
    /// Back to the start of the current clip; while playing, the start pose shows at once.
    void Rewind();
    /// Applies the current clip at the current time once, without advancing;
    /// before anything is played, the default clip at its start.
    void Sample();

    bool IsPlaying() const { return playing; }
    /// The clip played last, or null before any.
    const AnimationClip* CurrentClip() const { return current.get(); }
    float CurrentTime() const { return time; }

    void OnEnable() override;
    void Update() override;
    /// A clip that ends is work a script can wait for; a looping one never ends.
    bool IsBusy() const override;
    /// While a clip plays: until its next key that changes a value, or its end or wrap.
    float SecondsStill() const override;

private:
    void Begin(AnimationClipRef started);
    void Apply(const AnimationClip& applied, float at);
    AnimationClipRef FindClip(std::string_view clipName) const;

    std::vector<std::pair<std::string, AnimationClipRef>> clips;
    AnimationClipRef current;
    float time = 0.0f;
    bool playing = false;
    int64_t startFrame = -1;  ///< the frame a clip started in does not advance it
};

}  // namespace engine
