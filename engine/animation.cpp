/*
 * Plays keyframed clips on an object's tree. Starting a clip sets the clip, its time and its start
 * frame and writes the first pose; later updates move the time on, wrap or end it, and then write
 * the pose. To write one, each track's target is looked up by name, a value is sampled from its
 * sorted keys and set on the transform or canvas group. The playing flag is set only after there
 * is a current clip, and the methods that dereference the clip while playing rely on that.
 */
#include "engine/animation.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/time.h"
#include "engine/ui/canvas_group.h"

namespace engine {

namespace {

// Keys store x, y, z, w, but the glm constructor takes w first.
glm::quat ToQuat(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }

glm::vec4 SlerpValues(const glm::vec4& from, const glm::vec4& to, float amount) {
    // glm::slerp takes the short way round, so q and -q keys do not spin a full turn.
    glm::quat q = glm::normalize(glm::slerp(ToQuat(from), ToQuat(to), amount));
    return {q.x, q.y, q.z, q.w};
}

}  // namespace

glm::vec4 AnimationClip::Sample(const AnimationTrack& track, float at) const {
    const std::vector<AnimationKey>& keys = track.keys;
    if (keys.empty()) return glm::vec4(0.0f);
    // Finds the first key later than `at`: with keys at 1 s and 3 s, 1.5 s gives an amount of
    // 0.25. Where two keys share a time, the last one wins at that moment, which makes a jump.
    auto next = std::upper_bound(keys.begin(), keys.end(), at,
                                 [](float t, const AnimationKey& key) { return t < key.time; });
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;
    // upper_bound puts `next` strictly later than `from`, so the span is never zero.
    const AnimationKey& from = *(next - 1);
    float amount = (at - from.time) / (next->time - from.time);
    if (track.property == AnimationProperty::LocalRotation)
        return SlerpValues(from.value, next->value, amount);
    return glm::mix(from.value, next->value, amount);
}

glm::vec4 AnimationClip::SampleCut(const AnimationTrack& track, float at) const {
    const std::vector<AnimationKey>& keys = track.keys;
    if (keys.empty()) return glm::vec4(0.0f);
    // lower_bound stops at a key exactly at `at`, so that key's own value still counts there: with
    // keys at 0 s and 1 s, 0 s gives the first and 0.02 s already the second.
    auto reached = std::lower_bound(keys.begin(), keys.end(), at,
                                    [](const AnimationKey& key, float t) { return key.time < t; });
    return reached == keys.end() ? keys.back().value : reached->value;
}

void ApplyAnimatedValue(SceneObject& target, AnimationProperty property, const glm::vec4& value) {
    switch (property) {
        case AnimationProperty::LocalPosition:
            target.transform.localPosition = glm::vec3(value);
            break;
        case AnimationProperty::LocalScale:
            target.transform.localScale = glm::vec3(value);
            break;
        case AnimationProperty::LocalRotation:
            // A held key is written as authored; keep the transform a unit rotation anyway.
            target.transform.localRotation = glm::normalize(ToQuat(value));
            break;
        case AnimationProperty::GroupAlpha:
            if (auto* group = target.GetComponent<CanvasGroup>()) group->alpha = value.x;
            break;
    }
}

// Walks down one name per turn: "a/b" looks for child "a", then for "b" under it. An empty path
// returns the root, a missing name ends the walk with null, and among children of the same name
// the first is taken.
SceneObject* FindAnimatedObject(SceneObject& root, std::string_view path) {
    SceneObject* object = &root;
    while (!path.empty() && object) {
        size_t slash = path.find('/');
        std::string_view childName = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        SceneObject* found = nullptr;
        for (const auto& child : object->Children()) {
            if (child->name == childName) {
                found = child.get();
                break;
            }
        }
        object = found;
    }
    return object;
}

// --- Animation ------------------------------------------------------------------------------

Animation::Animation(const Animation& other)
    : Cloneable(other),
      clip(other.clip),
      playAutomatically(other.playAutomatically),
      clips(other.clips) {}

// A clip that is playing goes on unchanged when its name is given to another, since `current`
// holds its own reference.
void Animation::AddClip(AnimationClipRef added, std::string clipName) {
    for (auto& [registeredName, registered] : clips) {
        if (registeredName == clipName) {
            registered = std::move(added);
            return;
        }
    }
    clips.emplace_back(std::move(clipName), std::move(added));
}

// Registered names are searched first, so a registered clip hides a default clip of the same name.
AnimationClipRef Animation::FindClip(std::string_view clipName) const {
    for (const auto& [registeredName, registered] : clips)
        if (registeredName == clipName) return registered;
    if (clip && clip->name == clipName) return clip;
    return nullptr;
}

bool Animation::Play() {
    if (!clip) return false;
    Begin(clip);
    return true;
}

bool Animation::Play(std::string_view clipName) {
    AnimationClipRef found = FindClip(clipName);
    if (!found) return false;
    Begin(std::move(found));
    return true;
}

void Animation::Begin(AnimationClipRef started) {
    current = std::move(started);
    time = 0.0f;
    playing = true;
    startFrame = GameTime().frameCount;
    Apply(*current, time);
}

void Animation::Stop() { playing = false; }

void Animation::Rewind() {
    if (!current) return;
    time = 0.0f;
    if (!playing) return;
    startFrame = GameTime().frameCount;
    Apply(*current, time);
}

void Animation::Sample() {
    if (current)
        Apply(*current, time);
    else if (clip)
        Apply(*clip, 0.0f);
}

void Animation::OnEnable() {
    // Automatic play starts the default clip over; without it, a clip that was still playing goes
    // on from the time it had reached.
    if (playAutomatically && clip)
        Begin(clip);
    else if (playing)
        Apply(*current, time);  // it may have been left anywhere while disabled
}

void Animation::Update() {
    if (!playing) return;
    const AnimationClip& playingClip = *current;
    if (GameTime().frameCount != startFrame) time += DeltaTime();
    if (time >= playingClip.length) {
        if (playingClip.loop) {
            // The remainder carries over, so a 2 s loop at 2.1 s goes on at 0.1 s; with a zero
            // length fmod would return NaN.
            time = playingClip.length > 0.0f ? std::fmod(time, playingClip.length) : 0.0f;
        } else {
            // Time is held at the end so that the Apply below still writes the final pose in the
            // update that stops the clip.
            time = playingClip.length;
            playing = false;
        }
    }
    Apply(playingClip, time);
}

bool Animation::IsBusy() const { return playing && !current->loop; }

namespace {

// The clip time until which `track` keeps the value it has at `at`: `at` itself between two
// keys that differ, the last of a run of equal keys otherwise.
float HeldUntil(const AnimationTrack& track, float at) {
    const std::vector<AnimationKey>& keys = track.keys;
    auto later = [](float time, const AnimationKey& key) { return time < key.time; };
    size_t next =
        static_cast<size_t>(std::upper_bound(keys.begin(), keys.end(), at, later) - keys.begin());
    if (next == keys.size()) return std::numeric_limits<float>::infinity();
    if (next > 0 && keys[next].value != keys[next - 1].value) return at;
    // With values A, A, B at 0, 1 and 2 s, a time of 0.5 s is held until 1 s, where the move
    // towards B begins.
    glm::vec4 held = keys[next].value;
    while (next + 1 < keys.size() && keys[next + 1].value == held) ++next;
    return next + 1 == keys.size() ? std::numeric_limits<float>::infinity() : keys[next].time;
}

}  // namespace

float Animation::SecondsStill() const {
    if (!playing) return std::numeric_limits<float>::infinity();
    // The end stops the clip and a wrap starts it over: both count as a change.
    float until = current->length;
    for (const AnimationTrack& track : current->tracks)
        until = std::min(until, HeldUntil(track, time));
    return std::max(0.0f, until - time);
}

void Animation::Apply(const AnimationClip& applied, float at) {
    if (!IsActiveAndEnabled()) return;
    const bool cutFades = Engine::Current().reducedMotion;
    for (const AnimationTrack& track : applied.tracks) {
        // Sample would give zero here, and writing that would shrink a scale to nothing.
        if (track.keys.empty()) continue;
        SceneObject* target = FindAnimatedObject(*Owner(), track.path);
        if (!target) continue;
        bool cut = cutFades && track.property == AnimationProperty::GroupAlpha;
        ApplyAnimatedValue(*target, track.property,
                           cut ? applied.SampleCut(track, at) : applied.Sample(track, at));
    }
}

}  // namespace engine
