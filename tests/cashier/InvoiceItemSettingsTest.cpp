/*
 * Tests the window that maps each office's charge items to tax items, and its side panels for
 * copying a mapping to other offices, the invoice numbering, the export directories and the
 * account picker. Tests act through clicks and keys, then read the grid, the stored rows, the
 * messages and the files back. The numbering and the mapping live in the database, the directories
 * in a file of the program folder, which the fixture points at a temporary one. Offices and items
 * are inserted before the window opens, and a test that changes an office's name reopens it.
 */
#include "cashier/frm开票项目设置.h"
#include "common/Encoding.h"
#include "platform/Program.h"
#include "tests/support/WindowFixture.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTest>
#include <atomic>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;

// Offices 01 and 02 of D01 (the user's position), 03 of D02 ended but held by an ended position,
// 09 of D09 (no position). Items T1 to T3 in force, T9 ended; accounts 51 > 51.01.
class 开票项目测试 : public 窗体测试 {
protected:
    void SetUp() override
    {
        窗体测试::SetUp();
        // T3 carries account 99, which the chart does not have, and account 51.01 is inserted
        // before its parent 51. Both are meant for the tests below: the first for a default that
        // cannot be shown, the second for a tree that must not depend on row order.
        for (const char* sql : {
                 "INSERT INTO [职能部门new] ([职能部门编号], [职能部门名称]) VALUES ('D01', '一部'), ('D02', '二部'), ('D09', '九部')",
                 "INSERT INTO [岗位信息new] ([岗位代号], [职能部门代号], [工号], [终止日期]) VALUES ('P1', 'D01', '1001', NULL), "
                 "('P2', 'D02', '1001', '2020-01-01 00:00:00')",
                 "INSERT INTO [设置管理处] ([GYD_DH], [GYD_Name], [对应部门代号], [终止日期]) VALUES ('01', '绿洲 花园', 'D01', NULL), "
                 "('02', '东苑', 'D01', NULL), ('03', '旧城', 'D02', '2020-01-01 00:00:00'), ('09', '远郊', 'D09', NULL)",
                 "INSERT INTO [SETUPSFXM] ([DH], [XM], [显示名称], [应税科目], [终止日期]) VALUES ('T1', '月租', '停车费', '51.01', NULL), "
                 "('T2', '管理费', NULL, NULL, NULL), ('T3', '临停', '临停', '99', NULL), ('T9', '旧项', NULL, '51', '2020-01-01 00:00:00')",
                 "INSERT INTO [财务科目] ([科目代号], [科目名称], [上级科目代号]) VALUES ('51.01', '停车收入', '51'), ('51', '主营收入', NULL)",
             })
            执行(QString::fromUtf8(sql));
        设置程序目录(临时目录.path());
    }
    void TearDown() override
    {
        // The window goes first, while its database and program folder are still in place.
        if (窗体已加载<frm开票项目设置>()) 窗体<frm开票项目设置>().Unload();
        设置程序目录(QString());
        窗体测试::TearDown();
    }
    // With -1 no office is chosen and the grid shows the defaults. Otherwise the click handler is
    // called outright, so the office is loaded even when the index was already the one asked for.
    frm开票项目设置& 打开设置(int office = -1)
    {
        auto& w = 窗体<frm开票项目设置>();
        w.show();
        if (office >= 0) {
            w.Combo1->setCurrentIndex(office);
            w.Combo1_Click();
        }
        return w;
    }
    static QStringList 税控(const frm开票项目设置& w)
    {
        QStringList out;
        // Row 0 holds the headings. Dropping the first three of columns 0 to 6 leaves account,
        // code, name and rate.
        for (int r = 1; r < w.MSFlexGrid1->Rows(); ++r) out << 行文本(*w.MSFlexGrid1, r, 6).mid(3).join('|');
        return out;
    }
    // A NULL reads as empty text, and the last field is the stored range. 存 writes 1 there while
    // rows added by the window leave it empty, so a trailing 1 tells a row updated in place from a
    // new one.
    static QStringList 存储(const QString& office)
    {
        QStringList out;
        for (const auto& r : 读取行(u"SELECT [DH], [应税科目], [SKDH], [SKXM], [税率], [生成日期范围] FROM [税控盘收费项目设置] WHERE [管理处] = ? ORDER BY [DH]"_s, {office}))
            out << QStringList{取文本(r.value(0)), 取文本(r.value(1)), 取文本(r.value(2)), 取文本(r.value(3)), 取文本(r.value(4)), 取文本(r.value(5))}.join('|');
        return out;
    }
    static void 存(const QString& office, const QString& item, const QVariant& account, const QString& code, const QString& name,
                  const QString& rate)
    {
        执行(u"INSERT INTO [税控盘收费项目设置] ([管理处], [DH], [生成日期范围], [应税科目], [SKDH], [SKXM], [税率]) VALUES (?, ?, '1', ?, ?, ?, ?)"_s,
             {office, item, account, code, name, rate});
    }
    // Clicks a cell and types into the editor, Enter at the end when told.
    static void 输入(frm开票项目设置& w, int r, int c, const QString& text, bool enter = true)
    {
        // The old text is removed with a key press and the new one typed, so that the editor's own
        // key handling takes part.
        点击格(*w.MSFlexGrid1, r, c);
        ASSERT_TRUE(w.Text1->isVisible());
        w.Text1->selectAll();
        QTest::keyClick(w.Text1, Qt::Key_Backspace);
        键入(w.Text1, text);
        if (enter) QTest::keyClick(w.Text1, Qt::Key_Return);
    }
};

TEST_F(开票项目测试, OfficesOfEveryPositionAndTheItemsWithTheirStoredTaxItems)
{
    存("01", "T1", "51", "111", "停车", "6");
    存("01", "T1", "gone", "112", "停车二", "9");  // later row wins; its account is not in the chart
    存("01", "T9", "51", "119", "旧", "6");        // ended item: skipped
    auto& w = 打开设置();
    QStringList offices;
    for (int i = 0; i < w.Combo1->count(); ++i) offices << w.Combo1->itemText(i);
    EXPECT_EQ(offices, (QStringList{"01 绿洲 花园", "02 东苑", "03 旧城"}));
    EXPECT_FALSE(w.Command1->isEnabled());
    EXPECT_FALSE(w.Label2[0]->isEnabled());
    // Before an office is chosen, the account column shows the default from the item table, and
    // saving and copying are both off.
    EXPECT_EQ(行文本(*w.MSFlexGrid1, 1, 3), (QStringList{"1", "T1 月租", "停车费", "51.01 停车收入"}));
    EXPECT_EQ(税控(w), (QStringList{"51.01 停车收入|||", "|||", "|||"})) << "defaults; T3's account is not in the chart";
    ASSERT_EQ(w.TreeView1->Count(), 2);
    EXPECT_EQ(w.TreeView1->Nodes("$51.01")->parent(), w.TreeView1->Nodes("$51"));

    选择(w.Combo1, 0);
    EXPECT_TRUE(w.Command1->isEnabled());
    // The stored account is not in the chart, so the default 51.01 appears, while code, name and
    // rate come from the stored row.
    EXPECT_EQ(税控(w), (QStringList{"51.01 停车收入|112|停车二|9", "|||", "|||"}));
    // The chosen office is missing from the list of targets, so it cannot be copied onto itself.
    EXPECT_EQ(列表文本(w.List1), (QStringList{"02 东苑", "03 旧城"}));

    // With this right the reopened window also lists office 09, whose department gives the user no
    // position: 4 offices in place of 3.
    专项审核权限 = true;
    w.Unload();
    auto& all = 打开设置();
    EXPECT_EQ(all.Combo1->count(), 4);
    专项审核权限 = false;
}

TEST_F(开票项目测试, EditingKeysEnterMovesOnWithTheNamePrefilledAndScrollDropsTheEdit)
{
    auto& w = 打开设置(0);
    输入(w, 2, 4, u"1a2"_s);
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(2, 4), "12") << "a letter is ignored silently";
    EXPECT_TRUE(消息.文本().isEmpty());
    EXPECT_EQ(w.Text1->text(), "管理费") << "the name prefilled";
    EXPECT_EQ(w.MSFlexGrid1->Col(), 5);
    EXPECT_FALSE(w.Label2[0]->isEnabled()) << "copy link off after an edit";
    // Enter takes over the prefilled name and moves on to the rate. There 12.5.3 becomes 12.53,
    // since the second point is ignored and the digit after it is kept.
    QTest::keyClick(w.Text1, Qt::Key_Return);
    键入(w.Text1, u"12.5.3"_s);
    EXPECT_EQ(w.Text1->text(), "12.53");
    QTest::keyClick(w.Text1, Qt::Key_Return);
    EXPECT_FALSE(w.Text1->isVisible()) << "Enter in column 6 closes";
    EXPECT_EQ(w.MSFlexGrid1->Row(), 2);

    // No Enter, so the text is still in the editor only. Scrolling hides the editor, and the cell
    // must stay empty.
    输入(w, 1, 5, u"未提交"_s, false);
    w.MSFlexGrid1_Scroll();
    EXPECT_FALSE(w.Text1->isVisible());
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(1, 5), "");
}

TEST_F(开票项目测试, SavingRefusesPartRowsAndJunkRatesKeepsClearedRowsAndKeysNewOnes)
{
    存("01", "T1", "gone", "111", "停车", "6");
    auto& w = 打开设置(0);
    // Row 3 is made incomplete before row 2. The message still names row 2, so rows are examined
    // from the top and the first bad one ends the save with nothing written.
    输入(w, 3, 5, u"只有名称"_s, false);
    QTest::keyClick(w.Text1, Qt::Key_Return);
    输入(w, 2, 5, u"只有名称"_s);
    点击(w.Command1);
    EXPECT_EQ(消息.文本().last(), "第2行，数据不完整，请核对") << "row 3 not examined";
    EXPECT_EQ(存储("01"), QStringList{"T1|gone|111|停车|6|1"});

    w.Combo1_Click();  // the office picked again drops the typed rows
    // Empties code, name and rate of row 1, one Enter for each column from 4 to 6. The save treats
    // such a row as not filled in and neither refuses nor deletes it: the stored 111 is back in
    // the grid afterwards.
    输入(w, 1, 4, u""_s, false);
    QTest::keyClick(w.Text1, Qt::Key_Return);
    w.Text1->clear();
    QTest::keyClick(w.Text1, Qt::Key_Return);
    w.Text1->clear();
    QTest::keyClick(w.Text1, Qt::Key_Return);
    输入(w, 2, 4, u"222"_s);
    QTest::keyClick(w.Text1, Qt::Key_Return);
    // The editor lets 12. through, because it might be the start of 12.5. Whether it is a number
    // is decided on saving.
    键入(w.Text1, u"12."_s);
    QTest::keyClick(w.Text1, Qt::Key_Return);
    点击(w.Command1);
    EXPECT_EQ(消息.文本().last(), "第2行，税率不是有效的数字，请核对");
    EXPECT_EQ(存储("01").size(), 1);

    输入(w, 2, 6, u"3"_s);
    点击(w.Command1);
    EXPECT_EQ(存储("01"), (QStringList{"T1|gone|111|停车|6|1", "T2||222|管理费|3|"})) << "cleared row kept; new row added";
    EXPECT_EQ(税控(w)[0], "51.01 停车收入|111|停车|6");
    EXPECT_NE(w.MSFlexGrid1->TextMatrix(2, 7), "");
    EXPECT_TRUE(w.Label2[0]->isEnabled());
}

TEST_F(开票项目测试, CopyingReplacesEachTargetInOneTransaction)
{
    存("01", "T1", "51", "111", "停车", "6");
    存("01", "T2", QVariant(), "222", "管理", "3");
    存("02", "T2", QVariant(), "902", "旧二", "9");
    存("02", "T3", QVariant(), "903", "旧三", "9");
    存("03", "T3", QVariant(), "303", "三", "9");
    // Fails a single insert for office 03. In SQLite, RAISE(ABORT) undoes the failing statement
    // only, so the old row of 03 survives just because the code rolls the whole transaction back.
    // Office 02 was copied in its own transaction and keeps the new rows.
    执行(u"CREATE TRIGGER [坏] BEFORE INSERT ON [税控盘收费项目设置] WHEN NEW.[管理处] = '03' AND NEW.[DH] = 'T2' "
         "BEGIN SELECT RAISE(ABORT, '注入的失败'); END"_s);
    auto& w = 打开设置(0);
    QTest::mouseClick(w.Label2[0], Qt::LeftButton);
    ASSERT_TRUE(w.Picture1->isVisible());
    EXPECT_FALSE(w.MSFlexGrid1->isEnabled());
    点击(w.Command4);
    EXPECT_EQ(消息.文本().last(), "您没有选择要应用的项目，请选择项目后再应用");
    点击项(w.List1, 0);
    点击项(w.List1, 1);
    点击(w.Command4);
    // The copied rows carry an empty range although the source row of T1 has 1, and both earlier
    // rows of office 02 are gone.
    EXPECT_EQ(存储("02"), (QStringList{"T1|51|111|停车|6|", "T2||222|管理|3|"}));
    EXPECT_TRUE(消息.文本().last().startsWith("出现错误(")) << 消息.文本().last().toStdString();
    EXPECT_TRUE(消息.文本().last().contains("03 旧城"));
    EXPECT_EQ(存储("03"), QStringList{"T3||303|三|9|1"}) << "the failed office kept its mapping";

    // Office 02 now has no mapping and becomes the source. The copy reports completion, yet office
    // 01 must keep its two rows and not be emptied.
    执行(u"DELETE FROM [税控盘收费项目设置] WHERE [管理处] = '02'"_s);
    选择(w.Combo1, 1);
    QTest::mouseClick(w.Label2[0], Qt::LeftButton);
    点击项(w.List1, 0);
    点击(w.Command4);
    EXPECT_EQ(消息.文本().last(), "应用到其他项目完成！");
    EXPECT_EQ(存储("01").size(), 2) << "an empty source leaves the target";
}

TEST_F(开票项目测试, NumberingTable)
{
    // Office 02 owns prefix 777, while 01 has none yet and is offered 888 and 1. In the number
    // shown, the prefix is followed by the start padded to eight digits: 888 and 00000001.
    执行(u"UPDATE [设置管理处] SET [编号字] = 777, [起始编号] = 5 WHERE [GYD_DH] = '02'"_s);
    auto& w = 打开设置(0);
    QTest::mouseClick(w.Label2[2], Qt::LeftButton);
    ASSERT_TRUE(w.Picture4->isVisible());
    EXPECT_EQ(w.Text5[0]->text(), "888");
    EXPECT_EQ(w.Text5[1]->text(), "1");
    EXPECT_EQ(w.Label1[11]->text(), "【说明】导出文件的编号将从88800000001开始");
    点击(w.Command10);
    EXPECT_TRUE(消息.文本().isEmpty());
    执行(u"UPDATE [设置管理处] SET [起始编号] = 120 WHERE [GYD_DH] = '01'"_s);
    struct Case { const char* p; const char* s; const char* message; qint64 stored; };
    // The cases build on each other, as the stored start carries over. Under the same prefix the
    // start may stay or grow: 100 is below 120 and refused, 120 and 121 pass. A new prefix, 889,
    // may begin at 1 again. A refused case leaves the stored value as it was.
    const Case cases[] = {
        {"888", "100", "起始编号必须大于等于120", 120}, {"888", "120", "", 120}, {"888", "121", "", 121},
        {"777", "9", "[777]已经被其他项目使用，请设置另外的编号字", 121}, {"889", "1", "", 1}, {"", "1", "编号字和起始编号不能为空", 1},
    };
    for (const Case& c : cases) {
        QTest::mouseClick(w.Label2[2], Qt::LeftButton);
        改为(w.Text5[0], QString::fromUtf8(c.p));
        改为(w.Text5[1], QString::fromUtf8(c.s));
        消息.消息列表.clear();
        点击(w.Command10);
        EXPECT_EQ(消息.文本().join(""), QString::fromUtf8(c.message)) << c.p << " " << c.s;
        EXPECT_EQ(读取值(u"SELECT [起始编号] FROM [设置管理处] WHERE [GYD_DH] = '01'"_s).toLongLong(), c.stored) << c.p << " " << c.s;
    }
    w.Text5[0]->clear();
    键入(w.Text5[0], u"0a1234"_s);
    EXPECT_EQ(w.Text5[0]->text(), "123") << "no leading 0, no letter, no fourth digit";

    // Another client holding 777's office write lock: the check waits or fails, never doubles.
    EXPECT_TRUE(另一客户端({u"UPDATE [设置管理处] SET [编号字] = 555 WHERE [GYD_DH] = '02'"_s}));
    // Office 02 was given 555 after this window had opened, so the refusal needs a look at the
    // table at the time of saving.
    改为(w.Text5[0], u"555"_s);
    改为(w.Text5[1], u"1"_s);
    点击(w.Command10);
    EXPECT_EQ(消息.文本().last(), "[555]已经被其他项目使用，请设置另外的编号字");
}

TEST_F(开票项目测试, DirectoriesFileRoundTripDistinctnessNewFoldersAndReadOnlyFolder)
{
    auto& w = 打开设置(0);
    // The file is named after the first word of the office name, here 绿洲 from 绿洲 花园.
    const QString file = QDir(临时目录.path()).filePath(u"绿洲.Cfg"_s);
    QTest::mouseClick(w.Label2[1], Qt::LeftButton);
    ASSERT_TRUE(w.Picture2->isVisible());
    for (QLineEdit* t : w.Text2) EXPECT_EQ(t->text(), "");
    const QString base = 临时目录.path();
    QDir(base).mkdir(u"导出"_s);
    // The first folder exists and the second does not, so saving has to create the second one.
    改为(w.Text2[0], base + u"/导出"_s);
    改为(w.Text2[1], base + u"/回写"_s);
    点击(w.Command5);
    EXPECT_TRUE(消息.文本().isEmpty()) << 消息.文本().join(';').toStdString();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file holds four lines, one per directory, each ended by CR LF. Directories not set are
    // written as blank lines, which keeps the position of the others.
    EXPECT_EQ(f.readAll(), *字符串转字节(base + u"/导出\r\n"_s + base + u"/回写\r\n\r\n\r\n"_s));
    f.close();
    EXPECT_TRUE(QDir(base + u"/回写"_s).exists());

    // The picker: a folder for the backup row equal to export refused; manual export accepted.
    点击(w.Command6[2]);
    ASSERT_TRUE(w.Picture3->isVisible());
    改为(w.Text3, base + u"/导出"_s);
    点击(w.Command7);
    EXPECT_EQ(消息.文本().last(), "不能与其他两个目录中任何目录相同，请重新选择");
    EXPECT_TRUE(w.Picture3->isVisible());
    点击(w.Command8);
    // Row 3 may repeat the export directory that row 2 has just been refused.
    点击(w.Command6[3]);
    改为(w.Text3, base + u"/导出"_s);
    点击(w.Command7);
    EXPECT_EQ(w.Text2[3]->text(), base + u"/导出"_s);

    点击(w.Command6[2]);
    改为(w.Text3, base);
    点击(w.Command9);
    点击(w.Command6[2]);
    点击(w.Command6[2]);
    改为(w.Text3, base);
    点击(w.Command9);
    // The second new folder finds the first one's name taken and gets a 1 appended. Enter in the
    // name box then renames it, and the path box follows.
    EXPECT_TRUE(QDir(base + u"/新建文件夹"_s).exists());
    EXPECT_TRUE(QDir(base + u"/新建文件夹1"_s).exists());
    EXPECT_TRUE(w.Text4->isVisible());
    w.Text4->setText(u"备份"_s);
    QTest::keyClick(w.Text4, Qt::Key_Return);
    EXPECT_TRUE(QDir(base + u"/备份"_s).exists());
    EXPECT_EQ(QDir::fromNativeSeparators(w.Text3->text()), base + u"/备份"_s);

    // A two-line file (leading blanks dropped); offices sharing a first word share it.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Reading drops everything from the comma on, so C:\a,x gives C:\a. The two lines that are not
    // there read as empty directories.
    f.write("C:\\a,x\r\n  D:\\b\r\n");
    f.close();
    执行(u"UPDATE [设置管理处] SET [GYD_Name] = '绿洲 二期' WHERE [GYD_DH] = '02'"_s);
    w.Unload();
    auto& w2 = 打开设置(1);
    QTest::mouseClick(w2.Label2[1], Qt::LeftButton);
    EXPECT_EQ(w2.Text2[0]->text(), "C:\\a");
    EXPECT_EQ(w2.Text2[1]->text(), "D:\\b");
    EXPECT_EQ(w2.Text2[2]->text(), "");

    // A read-only program folder: the message names the path; the old file stays whole. Root
    // writes into a read-only folder, so there the folder's place is taken by a plain file.
    const bool root = ::geteuid() == 0;
    QString target = file;
    if (root) {
        QFile plain(base + u"/普通文件"_s);
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
        设置程序目录(plain.fileName());
        // A path below a plain file cannot be created by anyone, root included.
        target = QDir(plain.fileName()).filePath(u"绿洲.Cfg"_s);
    } else {
        QFile::setPermissions(base, QFile::ReadOwner | QFile::ExeOwner);
    }
    改为(w2.Text2[2], u"X"_s);
    点击(w2.Command5);
    // The permissions and the program folder are restored before the checks, so that a failing one
    // cannot leave behind a folder that resists removal.
    QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    设置程序目录(base);
    EXPECT_TRUE(消息.文本().last().contains(QDir::toNativeSeparators(target))) << 消息.文本().last().toStdString();
    EXPECT_TRUE(w2.Picture2->isVisible());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("C:\\a,x\r\n  D:\\b\r\n"));

    // A slash cannot be part of a file name, so the panel is refused when it is opened and not
    // first on saving.
    执行(u"UPDATE [设置管理处] SET [GYD_Name] = 'a/b' WHERE [GYD_DH] = '02'"_s);
    w2.Unload();
    auto& w3 = 打开设置(1);
    QTest::mouseClick(w3.Label2[1], Qt::LeftButton);
    EXPECT_TRUE(消息.文本().last().contains("a/b"));
    EXPECT_FALSE(w3.Picture2->isVisible());
}

TEST_F(开票项目测试, AccountPickerFillsTheCellAndAStoredAccountGoneFromTheChartSavesTheDefault)
{
    存("01", "T1", "gone", "111", "停车", "6");
    // Neither stored account is in the chart. T1 can fall back on its default 51.01, but the
    // default of T3 is 99, which is missing too, so T3 ends up with NULL.
    存("01", "T3", "gone", "303", "临停", "3");
    auto& w = 打开设置(0);
    点击格(*w.MSFlexGrid1, 2, 3);
    ASSERT_TRUE(w.Command3->isVisible());
    点击(w.Command3);
    ASSERT_TRUE(w.Picture5->isVisible());
    TreeView::Node* node = w.TreeView1->Nodes(u"$51"_s);
    // Item views take their mouse events on the viewport, so the click goes there, at the centre
    // of the node.
    QTest::mouseClick(w.TreeView1->viewport(), Qt::LeftButton, {}, w.TreeView1->visualItemRect(node).center());
    EXPECT_EQ(w.Text6->text(), "51 主营收入");
    点击(w.Command11);
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(2, 3), "51 主营收入");
    EXPECT_FALSE(w.Picture5->isVisible());
    EXPECT_EQ(w.MSFlexGrid1->Col(), 4) << "确定 moves on like Enter";
    键入(w.Text1, u"222"_s);
    QTest::keyClick(w.Text1, Qt::Key_Return);
    QTest::keyClick(w.Text1, Qt::Key_Return);
    键入(w.Text1, u"3"_s);
    QTest::keyClick(w.Text1, Qt::Key_Return);
    // Changing the rates of rows 1 and 3 makes the save write these rows again, with their
    // accounts replaced.
    输入(w, 1, 6, u"7"_s);
    输入(w, 3, 6, u"4"_s);
    点击(w.Command1);
    EXPECT_TRUE(消息.文本().isEmpty()) << 消息.文本().join(';').toStdString();
    EXPECT_EQ(存储("01"), (QStringList{"T1|51.01|111|停车|7|1", "T2|51|222|管理费|3|", "T3||303|临停|4|1"}))
        << "a gone account is saved as the default's code, or NULL without one";
}

// Another desk holds the write lock and gives office 02 the prefix 01 is being given: the save
// waits for it and then refuses, so no two offices share a prefix.
TEST_F(开票项目测试, APrefixWrittenByAnotherDeskMeanwhileIsRefusedAfterWaitingForItsLock)
{
    auto& w = 打开设置(0);
    QTest::mouseClick(w.Label2[2], Qt::LeftButton);
    改为(w.Text5[0], u"555"_s);
    改为(w.Text5[1], u"1"_s);
    std::atomic<bool> locked = false, ok = true;
    // The thread opens its own connection, because Qt allows a database connection to be used only
    // in the thread that made it. The file name is copied in and not shared.
    std::thread desk([&, file = 数据库文件] {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"desk2"_s);
            db.setDatabaseName(file);
            QSqlQuery q(db);
            // BEGIN IMMEDIATE takes the write lock at once, before the first change.
            ok = db.open() && q.exec(u"BEGIN IMMEDIATE"_s) &&
                 q.exec(u"UPDATE [设置管理处] SET [编号字] = 555, [起始编号] = 9 WHERE [GYD_DH] = '02'"_s);
            // Set even if a statement failed, or the main thread would spin forever. The failure
            // is kept in ok and checked after the join.
            locked = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            ok = ok && q.exec(u"COMMIT"_s);
            db.close();
        }
        // Comes after the inner block so that the connection object and the query are already
        // gone. Qt warns when a connection still in use is removed.
        QSqlDatabase::removeDatabase(u"desk2"_s);
    });
    while (!locked) std::this_thread::yield();
    点击(w.Command10);
    // Joined before the first ASSERT, since leaving the test with a running thread object would
    // end the whole program.
    desk.join();
    ASSERT_TRUE(ok);
    EXPECT_EQ(消息.文本(), QStringList{"[555]已经被其他项目使用，请设置另外的编号字"});
    EXPECT_EQ(读取值(u"SELECT COUNT(*) FROM [设置管理处] WHERE [编号字] = 555"_s).toInt(), 1);
    EXPECT_TRUE(w.Picture4->isVisible());
}

TEST_F(开票项目测试, AFileInTheWayOfADirectoryOrARenameNamesThePathAndKeepsThePanelOpen)
{
    auto& w = 打开设置(0);
    const QString base = 临时目录.path();
    // The plain file occupies the path given for the second directory, so creating it has to fail.
    // The message must name this path and not the first one, which can be created.
    QFile plain(base + u"/占位"_s);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    QTest::mouseClick(w.Label2[1], Qt::LeftButton);
    改为(w.Text2[0], base + u"/导出"_s);
    改为(w.Text2[1], plain.fileName());
    点击(w.Command5);
    EXPECT_EQ(消息.文本(), QStringList{u"无法创建目录："_s + QDir::toNativeSeparators(plain.fileName())});
    EXPECT_TRUE(w.Picture2->isVisible());

    // The rename target already exists. The refusal leaves the new folder under its first name and
    // the picker open, so another name can be tried.
    QDir(base).mkdir(u"已有"_s);
    点击(w.Command6[2]);
    改为(w.Text3, base);
    点击(w.Command9);
    ASSERT_TRUE(w.Text4->isVisible());
    w.Text4->setText(u"已有"_s);
    QTest::keyClick(w.Text4, Qt::Key_Return);
    EXPECT_EQ(消息.文本().last(), u"无法将文件夹重命名为："_s + QDir::toNativeSeparators(base + u"/已有"_s));
    EXPECT_TRUE(w.Picture3->isVisible());
    EXPECT_TRUE(QDir(base + u"/新建文件夹"_s).exists()) << "the new folder keeps its name";
}
