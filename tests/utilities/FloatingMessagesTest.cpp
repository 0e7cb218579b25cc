/*
 * Drives FloatingMessages by hand with Show and Update and reads the state back through Visible.
 * Time passes only through the Update calls, so alpha, offset and expiry can be checked at exact
 * ages. The list runs from oldest to newest, with the newest at the bottom of the stack.
 */
#include <gtest/gtest.h>

#include "utilities/FloatingMessages.h"

namespace simmer {
namespace {

constexpr const char* NetworkError = "Network error. Please try again later";

TEST(FloatingMessagesTest, FadesInRisesFadesOutAndGoesAfterItsDuration) {
    FloatingMessages messages;  // fade in 0.2 s, fade out 0.3 s, rise 50
    messages.Show(NetworkError, 1.5f);
    ASSERT_EQ(messages.Visible().size(), 1u);
    EXPECT_EQ(messages.Visible()[0].text, NetworkError);
    // A new message is listed at once but fully transparent until time moves on.
    EXPECT_EQ(messages.Visible()[0].alpha, 0.0f);
    EXPECT_EQ(messages.Visible()[0].offsetY, 0.0f);

    messages.Update(0.1f);
    EXPECT_NEAR(messages.Visible()[0].alpha, 0.5f, 1e-5);
    float lastOffset = messages.Visible()[0].offsetY;
    EXPECT_GT(lastOffset, 0.0f);

    messages.Update(0.5f);
    EXPECT_EQ(messages.Visible()[0].alpha, 1.0f);
    EXPECT_GT(messages.Visible()[0].offsetY, lastOffset);

    messages.Update(0.75f);  // 1.35 s: half-way through the fade out
    EXPECT_NEAR(messages.Visible()[0].alpha, 0.5f, 1e-4);
    EXPECT_LT(messages.Visible()[0].offsetY, 50.0f);
    EXPECT_TRUE(messages.IsShowing(NetworkError));

    // The age is now 1.55 s, past the 1.5 s duration, so the message leaves the list altogether.
    messages.Update(0.2f);
    EXPECT_TRUE(messages.Visible().empty());
    EXPECT_FALSE(messages.IsShowing(NetworkError));
}

TEST(FloatingMessagesTest, TheSameTextRestartsInsteadOfStacking) {
    FloatingMessages messages;
    const auto first = messages.Show(NetworkError);
    messages.Show("Other");
    messages.Update(1.0f);
    const auto again = messages.Show(NetworkError);
    EXPECT_EQ(again, first);
    ASSERT_EQ(messages.Visible().size(), 2u);
    EXPECT_EQ(messages.Visible().back().text, NetworkError);
    EXPECT_EQ(messages.Visible().back().age, 0.0f);
    // "Other" has now aged 2 s and is gone, while the restarted message has aged only 1 s. Without
    // the restart both would have expired together.
    messages.Update(1.0f);
    ASSERT_EQ(messages.Visible().size(), 1u) << "the other message ran out";
    EXPECT_EQ(messages.Visible()[0].text, NetworkError);
}

TEST(FloatingMessagesTest, OlderMessagesStackAboveAndTheOldestMakesRoom) {
    FloatingMessageStyle style;
    style.maxVisible = 2;
    style.stackSpacing = 100.0f;
    FloatingMessages messages(style);
    messages.Show("one");
    messages.Show("two");
    // No time has passed, so the offsets come from stacking alone: one newer message below means
    // one spacing of 100.
    EXPECT_EQ(messages.Visible()[0].offsetY, 100.0f);
    EXPECT_EQ(messages.Visible()[1].offsetY, 0.0f);
    messages.Show("three");
    ASSERT_EQ(messages.Visible().size(), 2u);
    EXPECT_EQ(messages.Visible()[0].text, "two");
    const auto id = messages.Visible()[0].id;
    // Hiding "two" leaves "three" alone at the bottom, with no stacking offset.
    messages.Hide(id);
    ASSERT_EQ(messages.Visible().size(), 1u);
    EXPECT_EQ(messages.Visible()[0].offsetY, 0.0f);
    messages.Clear();
    EXPECT_TRUE(messages.Visible().empty());
}

TEST(FloatingMessagesTest, ShortMessagesStillReachFullAlpha) {
    FloatingMessages messages;
    messages.Show("quick", 0.25f);  // shorter than both fades together
    messages.Update(0.1f);
    // The usual 0.2 s fade in would only be at 0.5 here, so the fades must shrink to fit a short
    // duration.
    EXPECT_NEAR(messages.Visible()[0].alpha, 1.0f, 1e-5);
    messages.Update(0.1f);
    EXPECT_LT(messages.Visible()[0].alpha, 1.0f);
    messages.Update(0.1f);
    EXPECT_TRUE(messages.Visible().empty());
}

}  // namespace
}  // namespace simmer
