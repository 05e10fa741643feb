// Drawing numbers, and a card sliding to its new cell.
#include <gtest/gtest.h>

#include "game/board/number_mover.h"
#include "tests/game/board/board_world.h"

namespace {

using engine::SceneObject;
using numhop::SIGN;
using Display = boardtest::BoardWorld;

// One character of a drawn number: the name of its part and its place along the row.
struct Slot {
    std::string name;
    float x;
};

// Reads local positions in child order, so the result runs from left to right and does not depend
// on how the target is placed or turned.
std::vector<Slot> SlotsOf(const SceneObject& holder) {
    std::vector<Slot> slots;
    for (const auto& part : holder.Children())
        slots.push_back({part->name, part->transform.localPosition.x});
    return slots;
}

// Slots lie 3.25 apart around zero, so the first of n is at -3.25 * (n - 1) / 2: -3.25 for three,
// -1.625 for two. The scale is 1 less 0.1 per digit, and the sign does not count as one: "-12" and
// "305" both fill three slots, yet are drawn at 0.8 and 0.7.
TEST_F(Display, RowIsCentredAndShrinksWithItsDigits) {
    struct Case {
        int number;
        SIGN sign;
        std::vector<Slot> slots;
        float scale;
    };
    const Case cases[] = {
        {12, SIGN::MINUS, {{"-", -3.25f}, {"1", 0.0f}, {"2", 3.25f}}, 0.8f},
        {5, SIGN::PLUS, {{"+", -1.625f}, {"5", 1.625f}}, 0.9f},
        {2, SIGN::MULTIPLY, {{"x", -1.625f}, {"2", 1.625f}}, 0.9f},
        {2, SIGN::DIVIDE, {{":", -1.625f}, {"2", 1.625f}}, 0.9f},
        {7, SIGN::NONE, {{"7", 0.0f}}, 0.9f},
        {0, SIGN::NONE, {{"0", 0.0f}}, 0.9f},
        {305, SIGN::NONE, {{"3", -3.25f}, {"0", 0.0f}, {"5", 3.25f}}, 0.7f},
    };
    SceneObject* target = world.CreateObject("Target");
    // A turned target gives the rotation check below something to catch; with an unturned one, a
    // holder that simply followed its parent would pass too.
    target->transform.localRotation = glm::angleAxis(1.0f, glm::vec3(0.0f, 1.0f, 0.0f));
    for (const Case& c : cases) {
        numbers->CreateNumber(c.number, target, c.sign, nullptr);
        // Drawings pile up on the same target, so the newest is its last child.
        SceneObject* holder = target->GetChild(target->ChildCount() - 1);
        EXPECT_EQ(holder->name, "holder");
        std::vector<Slot> slots = SlotsOf(*holder);
        ASSERT_EQ(slots.size(), c.slots.size()) << c.number;
        for (size_t i = 0; i < slots.size(); ++i) {
            EXPECT_EQ(slots[i].name, c.slots[i].name) << c.number;
            EXPECT_FLOAT_EQ(slots[i].x, c.slots[i].x) << c.number << " slot " << i;
        }
        EXPECT_FLOAT_EQ(holder->transform.localScale.x, c.scale) << c.number;
        EXPECT_EQ(holder->transform.localPosition, glm::vec3(0.0f));
        // Aligned with the world whatever the target's turn.
        glm::quat world = holder->transform.GetRotation();
        // The dot product of two unit quaternions is 1 when they are equal, and (1, 0, 0, 0) is no
        // rotation, as glm puts w first.
        EXPECT_NEAR(glm::dot(world, glm::quat(1, 0, 0, 0)), 1.0f, 1e-5f);
    }
    EXPECT_EQ(target->ChildCount(), 7) << "nothing is removed by drawing";
}

TEST_F(Display, EachSignPaintsWithItsMaterial) {
    const std::pair<SIGN, engine::MaterialRef> cases[] = {
        {SIGN::PLUS, numbers->PositiveMaterial},
        {SIGN::MULTIPLY, numbers->PositiveMaterial},
        {SIGN::MINUS, numbers->NegativeMarterial},
        {SIGN::DIVIDE, numbers->NegativeMarterial},
        {SIGN::NONE, numbers->PlayerMaterial}};
    SceneObject* target = world.CreateObject("Target");
    for (const auto& [sign, material] : cases) {
        numbers->CreateNumber(48, target, sign, nullptr);
        SceneObject* holder = target->GetChild(target->ChildCount() - 1);
        auto renderers = holder->GetComponentsInChildren<engine::MeshRenderer>(true);
        // 48 has two digits, so there are two renderers without a sign and three with one; the
        // sign is painted like the digits.
        EXPECT_EQ(renderers.size(), sign == SIGN::NONE ? 2u : 3u);
        for (const engine::MeshRenderer* r : renderers)
            EXPECT_EQ(r->materials, std::vector<engine::MaterialRef>{material});
    }
}

// The row is laid out for all three characters before the gap appears: "2" stays at 3.25 and does
// not close up to 1.625.
TEST_F(Display, MissingDigitTemplateLeavesItsSlotEmpty) {
    // Each test builds its own scene, so the template is missing for this one alone.
    std::erase_if(numbers->NumbersPrefabs, [](const auto& p) { return p->name == "1"; });
    SceneObject* target = world.CreateObject("Target");
    numbers->CreateNumber(12, target, SIGN::MINUS, nullptr);
    std::vector<Slot> slots = SlotsOf(*target->GetChild(0));
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[0].name, "-");
    EXPECT_FLOAT_EQ(slots[0].x, -3.25f);
    EXPECT_EQ(slots[1].name, "2");
    EXPECT_FLOAT_EQ(slots[1].x, 3.25f);
}

TEST_F(Display, CardOnACellReplacesTheOldOneOnlyWhenAsked) {
    numbers->CreateNumber(9, Cell(0, 0), SIGN::PLUS, false);
    numbers->CreateNumber(8, Cell(0, 0), SIGN::PLUS, false);
    RunFrames(1);
    EXPECT_EQ(Displays(0, 0), 2);
    // Asking for replacement clears every display on the cell, not just the latest. The new card
    // is added in the same frame and must outlive that clean-up, which the last two checks
    // confirm.
    numbers->CreateNumber(6, Cell(0, 0), SIGN::MINUS, true);
    EXPECT_EQ(Displays(0, 0), 3) << "the cleared ones go at the end of the frame";
    RunFrames(1);
    EXPECT_EQ(Displays(0, 0), 1);
    EXPECT_EQ(Shown(0, 0), "-6");
}

TEST_F(Display, ClipIsPlayedByTheHolder) {
    SceneObject* target = world.CreateObject("Target");
    numbers->CreateNumber(15, target, SIGN::NONE, player->NumberUpgradeAnimationClip);
    auto* animation = target->GetChild(0)->GetComponent<engine::Animation>();
    // Stops the test here if there is no animation, since the next lines use the pointer.
    ASSERT_NE(animation, nullptr);
    EXPECT_TRUE(animation->IsPlaying());
    EXPECT_EQ(animation->CurrentClip(), player->NumberUpgradeAnimationClip.get());
}

// At 0.5 units a frame, 3.0 takes 6 frames. A distance of 0.2 is less than one step and must end
// exactly on the destination without overshooting; a distance of 0 still needs one frame to report
// its arrival.
TEST_F(Display, SlideArrivesAtThirtyUnitsASecondThenTheMoverGoes) {
    struct Case {
        float distance;
        int frames;  ///< at 1/60 s: half a unit a frame
    };
    for (const Case& c : {Case{3.0f, 6}, Case{0.2f, 1}, Case{0.0f, 1}}) {
        SceneObject* card = world.CreateObject("Card");
        auto* mover = card->AddComponent<numhop::NumberMover>();
        mover->destination = {c.distance, 0.0f, 0.0f};
        int arrivals = 0;
        int arrivedOnFrame = 0;
        // The listener holds references to this pass's locals, which works because the mover is
        // gone before the pass ends.
        mover->OnTravelDone_CreateNumberOnEmptyOrigin.AddListener([&] {
            ++arrivals;
            arrivedOnFrame = static_cast<int>(world.time.frameCount);
        });
        // The number of the next frame to run. If that is 11 and the card arrives on frame 16,
        // then 16 - 11 + 1 gives the 6 frames expected.
        int64_t first = world.time.frameCount + 1;
        // The three extra frames would reveal a second arrival or a card that keeps drifting.
        RunFrames(c.frames + 3);
        EXPECT_EQ(arrivals, 1) << c.distance;
        EXPECT_EQ(arrivedOnFrame - first + 1, c.frames) << c.distance;
        EXPECT_EQ(card->transform.GetPosition(), glm::vec3(c.distance, 0.0f, 0.0f));
        EXPECT_EQ(card->GetComponent<numhop::NumberMover>(), nullptr);
    }
    // Without listeners the arrival only removes the mover.
    SceneObject* card = world.CreateObject("Quiet");
    card->AddComponent<numhop::NumberMover>();
    RunFrames(1);
    EXPECT_EQ(card->GetComponent<numhop::NumberMover>(), nullptr);
}

}  // namespace
