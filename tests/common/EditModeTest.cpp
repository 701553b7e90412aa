/*
 * Checks that the mode lives in the object and not in the button's caption: a switch writes the
 * caption to the button, if there is one, and works without.
 */
#include "common/EditMode.h"

#include <gtest/gtest.h>

TEST(EditModeTest, TheCaptionFollowsTheModeAndAModeNeedsNoButton)
{
    QPushButton add, kinds;
    编辑模式 mode(&add);
    EXPECT_FALSE(mode.新增中());
    EXPECT_EQ(add.text(), "新增");
    mode.设为新增();
    EXPECT_TRUE(mode.新增中());
    EXPECT_EQ(add.text(), "取消新增");
    mode.设为编辑();
    EXPECT_EQ(add.text(), "新增");

    编辑模式 kindMode(&kinds, "添加", "取消");
    kindMode.设为新增();
    EXPECT_EQ(kinds.text(), "取消");
    kinds.setText("取消新增");  // a caption changed elsewhere does not change the mode
    EXPECT_TRUE(kindMode.新增中());

    编辑模式 panel;
    panel.设为新增();
    EXPECT_TRUE(panel.新增中());
}
