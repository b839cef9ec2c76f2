#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/drawables.h"
#include "engine/engine.h"
#include "engine_fixture.h"

namespace slime {
namespace {

using testing::EngineFixture;

// The first names of the run and names past the first 64 behave alike.
TEST(AnimatorTest, ParametersKeepTheirValuesAndReportOnlyRealChanges) {
    EngineFixture fixture;
    Animator& animator = fixture.engine.CreateObject("figure").AddComponent<Animator>();
    std::vector<AnimatorParameter> names;
    for (int i = 0; i < 80; ++i) names.emplace_back("parameter " + std::to_string(i));
    EXPECT_EQ(names[70], AnimatorParameter("parameter 70"));
    EXPECT_EQ(names[70].name(), "parameter 70");
    EXPECT_NE(names[70], names[71]);
    for (size_t i : {size_t(3), size_t(75)}) {
        SCOPED_TRACE(names[i].name());
        const AnimatorParameter name = names[i], other = names[i + 1];
        EXPECT_FALSE(animator.GetBool(name));

        fixture.Frames(1);
        animator.SetBool(name, false);  // a first value is a change, even false
        EXPECT_EQ(animator.lastChanged, name);
        double first = animator.changedAt;
        animator.SetBool(other, true);
        fixture.Frames(1);
        animator.SetBool(name, false);  // no change: neither the time nor the name moves
        EXPECT_EQ(animator.changedAt, first);
        EXPECT_EQ(animator.lastChanged, other);
        animator.SetBool(name, true);
        EXPECT_GT(animator.changedAt, first);
        EXPECT_EQ(animator.lastChanged, name);
        EXPECT_TRUE(animator.GetBool(name));
        EXPECT_TRUE(animator.GetBool(other));
        animator.SetBool(other, false);
        EXPECT_TRUE(animator.GetBool(name));
        EXPECT_FALSE(animator.GetBool(other));

        EXPECT_FALSE(animator.HasTrigger(name));  // a bool of that name is not a trigger
        animator.SetTrigger(name);
        animator.SetTrigger(name);
        EXPECT_TRUE(animator.HasTrigger(name));
        EXPECT_FALSE(animator.HasTrigger(other));
        EXPECT_TRUE(animator.ConsumeTrigger(name));  // twice set, consumed once
        EXPECT_FALSE(animator.ConsumeTrigger(name));
        animator.SetTrigger(other);
        animator.ResetTrigger(other);
        EXPECT_FALSE(animator.HasTrigger(other));
        EXPECT_TRUE(animator.GetBool(name));  // triggers leave the bools alone
    }
}

}  // namespace
}  // namespace slime
