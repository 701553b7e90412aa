/*
 * Checks that the handler given to 接收单击 runs once for each choice, whether it comes from the
 * mouse, a key or the program, and also when the selected entry is clicked again.
 */
#include "platform/ListBox.h"
#include "tests/support/UserActions.h"

#include <QSignalBlocker>
#include <QTest>
#include <gtest/gtest.h>

TEST(ListBoxTest, ClickRunsOnceForEveryChoiceTheSelectedEntryAgainAndKeysButNotWhileBlocked)
{
    QListWidget list;
    list.addItems({"甲", "乙", "丙"});
    list.show();
    int clicks = 0;
    接收单击(&list, [&] { ++clicks; });

    点击项(&list, 1);
    EXPECT_EQ(clicks, 1) << "a click on a new entry";
    点击项(&list, 1);
    EXPECT_EQ(clicks, 2) << "a click on the selected entry";
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.currentRow(), 2);
    EXPECT_EQ(clicks, 3) << "a key that moves the selection";
    list.setCurrentRow(0);
    EXPECT_EQ(clicks, 4) << "the program selecting an entry";
    {
        // Blocking the list's signals lets code clear the selection without running the handler.
        const QSignalBlocker quiet(&list);
        list.setCurrentRow(-1);
    }
    EXPECT_EQ(clicks, 4);
}
