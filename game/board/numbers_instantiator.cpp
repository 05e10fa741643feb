/*
 * Turns an int into a row of cloned digit objects under a target, and reads such a row back as
 * text. The waypoint overloads end in the one that takes a scene object, which splits the number,
 * fills slots from left to right, paints the row, then centres and scales it. Reading back relies
 * on the names of the cloned parts, so the templates' names matter twice: to find a digit and to
 * report it.
 */
#include "game/board/numbers_instantiator.h"

#include <string>

#include "engine/engine.h"
#include "game/board/waypoint.h"

namespace numhop {

std::vector<int> NumbersInstantiator::SplitNumber(int number) {
    std::vector<int> digits;
    // The filter drops a minus sign: -12 gives {1, 2}.
    for (char c : std::to_string(number))
        if (c >= '0' && c <= '9') digits.push_back(c - '0');
    return digits;
}

std::string NumbersInstantiator::ReadDisplay(const engine::SceneObject& target) {
    for (const auto& holder : target.Children()) {
        // A destroyed holder stays a child until the end of the frame, so the old display may
        // still come before its replacement.
        if (holder->IsPendingDestroy()) continue;
        std::string text;
        for (const auto& part : holder->Children()) text += part->name;
        return text;
    }
    return "";
}

void NumbersInstantiator::ApplyMaterial(const engine::MaterialRef& material,
                                        engine::SceneObject* holder) {
    for (engine::MeshRenderer* renderer :
         holder->GetComponentsInChildren<engine::MeshRenderer>(true))
        renderer->materials = {material};
}

const engine::SceneObject* NumbersInstantiator::SignPrefab(SIGN sign) const {
    switch (sign) {
        case SIGN::PLUS:
            return PlusPrefab.TryGet();
        case SIGN::MINUS:
            return MinusPrefab.TryGet();
        case SIGN::MULTIPLY:
            return MultiplyPrefab.TryGet();
        case SIGN::DIVIDE:
            return DividePrefab.TryGet();
        case SIGN::NONE:
            return nullptr;
    }
    return nullptr;
}

const engine::MaterialRef& NumbersInstantiator::SignMaterial(SIGN sign) const {
    switch (sign) {
        case SIGN::PLUS:
        case SIGN::MULTIPLY:
            return PositiveMaterial;
        case SIGN::MINUS:
        case SIGN::DIVIDE:
            return NegativeMarterial;
        case SIGN::NONE:
            // NONE leaves the switch and gets the player's material.
            break;
    }
    return PlayerMaterial;
}

const engine::SceneObject* NumbersInstantiator::DigitPrefab(int digit) const {
    std::string name = std::to_string(digit);
    for (const auto& prefab : NumbersPrefabs)
        if (prefab.IsValid() && prefab->name == name) return prefab.Get();
    return nullptr;
}

void NumbersInstantiator::CreateNumber(int number, engine::SceneObject* target, SIGN sign,
                                       const engine::AnimationClipRef& animClip) {
    engine::SceneObject* holder = engine::Engine::Current().CreateObject("holder", target);
    // Aligned with the world axes, whatever the target's rotation.
    holder->transform.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    holder->transform.localPosition = glm::vec3(0.0f);
    holder->transform.localScale = glm::vec3(1.0f);

    std::vector<int> digits = SplitNumber(number);
    int signSlots = 0;
    if (const engine::SceneObject* prefab = SignPrefab(sign)) {
        engine::Instantiate(*prefab, holder)->transform.localPosition = glm::vec3(0.0f);
        // The sign takes a slot only if its prefab exists; otherwise the digits start at slot 0.
        signSlots = 1;
    }
    for (size_t i = 0; i < digits.size(); ++i) {
        const engine::SceneObject* prefab = DigitPrefab(digits[i]);
        if (!prefab) continue;  // its slot stays empty
        float x = SPACE_BETWEEN_DIGITS * static_cast<float>(static_cast<int>(i) + signSlots);
        engine::Instantiate(*prefab, holder)->transform.localPosition = {x, 0.0f, 0.0f};
    }
    // Painting has to follow the cloning, since it reaches only renderers already under the
    // holder.
    ApplyMaterial(SignMaterial(sign), holder);

    int count = signSlots + static_cast<int>(digits.size());
    // Half the row's width, sign included: "+12" has slots at 0, 3.25 and 6.5, so a shift of 3.25
    // puts them at -3.25, 0 and 3.25.
    float shift = SPACE_BETWEEN_DIGITS * static_cast<float>(count - 1) * 0.5f;
    for (const auto& child : holder->Children()) child->transform.localPosition.x -= shift;
    // Longer numbers shrink, and the sign does not count: both "7" and "+7" scale to 0.9, "123" to
    // 0.7.
    float f = static_cast<float>(digits.size()) * -0.1f + 1.0f;
    holder->transform.localScale = glm::vec3(f);

    if (animClip) {
        auto* animation = holder->AddComponent<engine::Animation>();
        animation->clip = animClip;
        animation->AddClip(animClip, animClip->name);
        animation->Play();
    }
}

void NumbersInstantiator::CreateNumber(int number, Waypoint* waypoint, SIGN sign, bool clear) {
    CreateNumber(number, waypoint, sign, nullptr, clear);
}

void NumbersInstantiator::CreateNumber(int number, Waypoint* waypoint, SIGN sign,
                                       const engine::AnimationClipRef& animClip, bool clear) {
    // Clearing comes first because it destroys every child of the cell, which would include a
    // holder drawn before it.
    if (clear) waypoint->Clear();
    CreateNumber(number, waypoint->Owner(), sign, animClip);
}

}  // namespace numhop
