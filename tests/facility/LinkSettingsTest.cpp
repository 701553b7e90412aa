/*
 * Drives the window that links garages to parking systems through its buttons, rows and fields,
 * then compares its grids, panels and recorded messages with rows read straight from the tables.
 * Offices, garages and kinds are inserted before each test; links are inserted by the tests that
 * need them, and a window already open shows such a row only after 刷新接口数据. Command1 and Frame1
 * work on the links, Command3 and Frame2 on the kinds, and a link holds its kind as plain text, so
 * the two tables change independently. Grid row 0 is the header, so records start at row 1, while
 * combo boxes count from 0.
 */
#include "common/Connection.h"
#include "common/Schema.h"
#include "facility/frm停车场系统接口设置.h"
#include "tests/facility/FacilityFixture.h"

#include <QScrollBar>
#include <QTest>

namespace {
// Every stored link: "车库ID|系统|服务器|数据库|用户名|口令", NULL as "NULL".
QStringList 链接表()
{
    QStringList out;
    // Ordered by ID, so rows come back in the order they were inserted, not in the office and
    // garage order of the window's list.
    for (const auto& r : 读取行("SELECT [车库ID], [系统], [服务器], [数据库], [用户名], [口令] FROM [车库接口设置] ORDER BY [ID]")) {
        QStringList cells;
        for (int c = 0; c < 6; ++c) cells << (r.value(c).isNull() ? "NULL" : r.value(c).toString());
        out << cells.join('|');
    }
    return out;
}

QStringList 种类表()
{
    // A NULL reads as empty text here, unlike in 链接表, so a comparison cannot tell the two apart.
    QStringList out;
    for (const auto& r : 读取行("SELECT [名称], [说明], [接口] FROM [停车场系统名称] ORDER BY [ID]"))
        out << QStringList{r.value(0).toString(), r.value(1).toString(), r.value(2).toString()}.join('|');
    return out;
}
}  // namespace

// Offices 01 绿洲花园 (1001's department) and 02 滨江广场 (neither his nor authorised); garages A
// and B of 01 and C of 02; kinds 甲系统 and 乙系统.
class LinkSettingsTest : public 设施测试 {
protected:
    void SetUp() override
    {
        设施测试::SetUp();
        执行("INSERT INTO [设置管理处] ([GYD_DH], [GYD_Name], [对应部门代号]) VALUES ('01', '绿洲花园', 'D01'), ('02', '滨江广场', 'D02')");
        A = 车库("01", "A", "甲库");
        B = 车库("01", "B", "乙库");
        C = 车库("02", "C", "滨江库");
        执行("INSERT INTO [停车场系统名称] ([名称], [说明], [接口]) VALUES ('甲系统', '6001', 'JA'), ('乙系统', '6002', 'YI')");
    }

    static qint64 车库(const QString& office, const QString& code, const QString& name)
    {
        // Returns the new row's key, which the tests pass to 链接 and put into the expected strings.
        return 插入取标识("INSERT INTO [车库名] ([管理处], [车库编号], [车库名], [容量], [Sc]) VALUES (?, ?, ?, 10, 1)",
                          {office, code, name});
    }
    static void 链接(qint64 garage, const QString& kind, const QString& password, const QString& server = "10.0.0.1")
    {
        // Writes the row directly, without the window's checks, so a test can store a garage or a
        // kind that does not exist. Database and user are fixed to PDB and sa.
        执行("INSERT INTO [车库接口设置] ([车库ID], [系统], [服务器], [数据库], [用户名], [口令]) VALUES (?, ?, ?, 'PDB', 'sa', ?)",
             {garage, kind, server, password});
    }
    // Opens the edit panel in add mode and fills it as a user would.
    static void 新增链接(frm停车场系统接口设置& w, int office, int garage, int kind, const QStringList& fields)
    {
        // The office is chosen before the garage; with office 0, garage 0 is A and garage 1 is B.
        // A kind of -1 stands for no choice. The fields must hold four entries in the order
        // server, database, user, password.
        点击(w.Command1[0]);
        选择(w.Combo2[0], office);
        选择(w.Combo2[1], garage);
        选择(w.Combo2[2], kind);
        for (int i = 0; i < 4; ++i) 改为(w.Text1[i], fields[i]);
    }

    // Keys of the three garages, set anew by SetUp for each test; expected rows are built from
    // them instead of fixed numbers.
    qint64 A = 0, B = 0, C = 0;
};

TEST_F(LinkSettingsTest, ListsLinksOfExistingGaragesInOfficeAndGarageOrderWithThePasswordMasked)
{
    // Inserted in the order C, B, missing garage, A, so the expected order A, B, C cannot come
    // from the order of insertion.
    链接(C, "无此系统", "");
    链接(B, "乙系统", "s3cret");
    链接(999, "甲系统", "orphan");
    链接(A, "甲系统", "pw-A");
    auto& w = 打开<frm停车场系统接口设置>();

    QStringList offices;
    for (int i = 0; i < w.Combo2[0]->count(); ++i) offices << w.Combo2[0]->itemText(i);
    EXPECT_EQ(offices, (QStringList{"01 绿洲花园", "02 滨江广场"})) << "every office, whatever the user's rights";

    const FlexGrid& g = *w.MSFlexGrid1;
    ASSERT_EQ(g.Rows(), 4) << "the link of a missing garage is not listed";
    // The mask has a fixed length: the four characters of pw-A and the six of s3cret both show as
    // six asterisks, so the list does not give away how long a password is.
    EXPECT_EQ(行文本(g, 1, 7), (QStringList{"1", "01 绿洲花园", "A 甲库", "甲系统", "10.0.0.1", "PDB", "sa", "******"}));
    EXPECT_EQ(行文本(g, 2, 7), (QStringList{"2", "01 绿洲花园", "B 乙库", "乙系统", "10.0.0.1", "PDB", "sa", "******"}));
    EXPECT_EQ(行文本(g, 3, 7), (QStringList{"3", "02 滨江广场", "C 滨江库", "无此系统", "10.0.0.1", "PDB", "sa", ""}))
        << "a kind that does not exist shows as stored; an empty password shows empty";
    EXPECT_EQ(g.Cols(), 8) << "no hidden key column: the key lives in the row's record";
    for (int r = 0; r < g.Rows(); ++r)
        for (int c = 0; c < g.Cols(); ++c)
            for (const char* password : {"s3cret", "pw-A"}) EXPECT_FALSE(g.TextMatrix(r, c).contains(password)) << r << c;

    EXPECT_FALSE(w.Frame1->isVisible());
    EXPECT_FALSE(w.Frame2->isVisible());
    EXPECT_FALSE(w.Command1[2]->isEnabled());
    EXPECT_FALSE(w.Command1[5]->isEnabled());
    // The grid puts the interface before the description, the reverse of 种类表: 甲系统|6001|JA shows as
    // 甲系统, JA, 6001.
    EXPECT_EQ(行文本(*w.MSFlexGrid2, 1), (QStringList{"1", "甲系统", "JA", "6001"}));
    EXPECT_EQ(w.Combo2[2]->count(), 2);
    EXPECT_TRUE(消息.消息列表.isEmpty());
}

TEST_F(LinkSettingsTest, EditShowsTheStoredPasswordMaskedAndASaveWithoutTouchingItKeepsIt)
{
    链接(A, "甲系统", "pw-A");
    链接(B, "乙系统", "s3cret");
    auto& w = 打开<frm停车场系统接口设置>();
    点击格(*w.MSFlexGrid1, 2, 2);
    点击(w.Command1[5]);

    ASSERT_TRUE(w.Frame1->isVisible());
    EXPECT_EQ(w.Combo2[0]->currentText(), "01 绿洲花园");
    EXPECT_EQ(w.Combo2[1]->currentText(), "B 乙库");
    EXPECT_EQ(w.Combo2[2]->currentText(), "乙系统");
    // An edit keeps the link on its garage, so office and garage are locked; the kind stays open
    // to change.
    EXPECT_FALSE(w.Combo2[0]->isEnabled());
    EXPECT_FALSE(w.Combo2[1]->isEnabled());
    // The field has to hold the real text because a save writes back what it contains; filled from
    // the grid, it would store six asterisks as the password.
    EXPECT_EQ(w.Text1[3]->text(), "s3cret") << "the stored password, not the asterisks";
    EXPECT_EQ(w.Text1[3]->echoMode(), QLineEdit::Password);
    EXPECT_EQ(w.Text1[3]->displayText(), "******");

    // The list's current row moves while the panel is open: the save still goes to B's link.
    w.MSFlexGrid1->setFocus();
    QTest::keyClick(w.MSFlexGrid1, Qt::Key_Up);
    // Stops the test if the key press did not move the row; otherwise the save could reach B's
    // link merely because B was still the current row.
    ASSERT_EQ(w.MSFlexGrid1->Row(), 1);
    改为(w.Text1[0], "10.0.0.9");
    点击(w.Command1[1]);
    EXPECT_EQ(链接表(), (QStringList{QStringLiteral("%1|甲系统|10.0.0.1|PDB|sa|pw-A").arg(A),
                                     QStringLiteral("%1|乙系统|10.0.0.9|PDB|sa|s3cret").arg(B)}));
    EXPECT_FALSE(w.Frame1->isVisible());
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(2, 4), "10.0.0.9");
    EXPECT_TRUE(消息.消息列表.isEmpty());

    // 新增 afterwards starts from a clean panel with the office and garage open for a choice.
    点击(w.Command1[0]);
    EXPECT_TRUE(w.Combo2[0]->isEnabled() && w.Combo2[1]->isEnabled());
    EXPECT_EQ(w.Combo2[0]->currentIndex(), -1);
    EXPECT_EQ(w.Combo2[1]->currentIndex(), -1);
    for (QLineEdit* t : w.Text1) EXPECT_EQ(t->text(), "");
}

TEST_F(LinkSettingsTest, ASaveWithoutAKindIsRefusedAndEditingTheKindsKeepsThePanelsChoice)
{
    链接(A, "无此系统", "pw");
    auto& w = 打开<frm停车场系统接口设置>();
    新增链接(w, 0, 1, -1, {"srv", "db", "u", "pw"});
    点击(w.Command1[1]);
    EXPECT_EQ(消息.文本(), QStringList{"请选择停车场系统"});
    // Leaves the panel without saving, so the refused new link for B must not appear in the table
    // check further down.
    点击(w.Command1[4]);

    消息.消息列表.clear();
    点击格(*w.MSFlexGrid1, 1, 1);
    点击(w.Command1[5]);
    // The stored text 无此系统 matches no entry of the kinds, so the edit opens with no kind chosen,
    // and a save is refused just as for a new link.
    EXPECT_EQ(w.Combo2[2]->currentIndex(), -1);
    点击(w.Command1[1]);
    EXPECT_EQ(消息.文本(), QStringList{"请选择停车场系统"});
    EXPECT_EQ(w.focusWidget(), w.Combo2[2]);
    EXPECT_TRUE(w.Frame1->isVisible());
    EXPECT_EQ(链接表(), QStringList{QStringLiteral("%1|无此系统|10.0.0.1|PDB|sa|pw").arg(A)}) << "nothing written";

    // The kind chosen on the panel survives adding a kind in the kinds panel.
    选择(w.Combo2[2], 1);
    点击(w.Command2);
    点击(w.Command3[0]);
    改为(w.Text2[0], "丙系统");
    点击(w.Command3[1]);
    EXPECT_EQ(w.Combo2[2]->count(), 3);
    EXPECT_EQ(w.Combo2[2]->currentText(), "乙系统");
    点击(w.Command3[3]);
    点击(w.Command1[1]);
    // The save takes the kind chosen before the kinds panel was opened, and it replaces the
    // unknown text 无此系统 in the same row.
    EXPECT_EQ(链接表(), QStringList{QStringLiteral("%1|乙系统|10.0.0.1|PDB|sa|pw").arg(A)});

}

TEST_F(LinkSettingsTest, TwoNewLinksForOneGarageAreBothStoredAsTyped)
{
    auto& w = 打开<frm停车场系统接口设置>();
    新增链接(w, 0, 1, 0, {"http://lot.example/api", "车场库", "管理员", "p@ss 1"});
    点击(w.Command1[1]);
    EXPECT_FALSE(w.Frame1->isVisible());
    新增链接(w, 0, 1, 1, {"", "", "", ""});
    点击(w.Command1[1]);

    // Four empty fields give four bars after 乙系统; had they been stored as NULL, the row would end
    // in |NULL|NULL|NULL|NULL.
    EXPECT_EQ(链接表(), (QStringList{QStringLiteral("%1|甲系统|http://lot.example/api|车场库|管理员|p@ss 1").arg(B),
                                     QStringLiteral("%1|乙系统||||").arg(B)}))
        << "a second link of a garage is added, and empty fields are stored as empty text";
    EXPECT_EQ(w.MSFlexGrid1->Rows(), 3);
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(1, 7), "******");
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(2, 7), "");
    EXPECT_TRUE(消息.消息列表.isEmpty());
}

TEST_F(LinkSettingsTest, ASaveWithoutAGarageOrWithASemicolonInTheConnectionIsRefusedAndWritesNothing)
{
    auto& w = 打开<frm停车场系统接口设置>();
    // A garage of -1 leaves the garage unchosen, and a focus of -1 expects the cursor on the
    // garage box; other focus values index Text1. The row without a garage comes first, so no
    // earlier round can have left a garage selected.
    const struct { int garage; QStringList fields; QString message; int focus; } cases[] = {
        {-1, {"srv", "db", "u", "pw"}, "请选择车库", -1},
        {0, {"srv;x", "db", "u", "pw"}, "服务器不能含有“;”，它会截断发给停车场接口的连接字符串。", 0},
        {0, {"srv", "d;b", "u", "pw"}, "数据库不能含有“;”，它会截断发给停车场接口的连接字符串。", 1},
        {0, {"srv", "db", ";u", "pw"}, "用户名不能含有“;”，它会截断发给停车场接口的连接字符串。", 2},
        {0, {"srv", "db", "u", "pw;Trusted=1"}, "口令不能含有“;”，它会截断发给停车场接口的连接字符串。", 3},
    };
    for (const auto& c : cases) {
        消息.消息列表.clear();
        点击(w.Command1[0]);
        选择(w.Combo2[0], 0);
        if (c.garage >= 0) 选择(w.Combo2[1], c.garage);
        for (int i = 0; i < 4; ++i) 改为(w.Text1[i], c.fields[i]);
        点击(w.Command1[1]);
        EXPECT_EQ(消息.文本(), QStringList{c.message});
        // The cast gives both branches of the conditional the common type QWidget*, since a combo
        // box and a line edit pointer do not convert to each other.
        EXPECT_EQ(w.focusWidget(), c.focus < 0 ? static_cast<QWidget*>(w.Combo2[1]) : w.Text1[c.focus]) << c.message.toStdString();
        EXPECT_TRUE(w.Frame1->isVisible()) << "the panel stays open with what was typed";
    }
    EXPECT_TRUE(链接表().isEmpty());

    链接(A, "甲系统", "pw-A");
    点击(w.Command1[4]);
    // The link was inserted behind the open window, so the list must be reloaded before its row
    // can be clicked.
    w.刷新接口数据();
    点击格(*w.MSFlexGrid1, 1, 1);
    点击(w.Command1[5]);
    改为(w.Text1[3], "new;pw");
    点击(w.Command1[1]);
    EXPECT_EQ(消息.文本().last(), "口令不能含有“;”，它会截断发给停车场接口的连接字符串。");
    EXPECT_EQ(链接表(), QStringList{QStringLiteral("%1|甲系统|10.0.0.1|PDB|sa|pw-A").arg(A)}) << "nor is a change saved";
}

TEST_F(LinkSettingsTest, AFailedSaveIsReportedWithoutThePasswordAndKeepsThePanelOpen)
{
    auto& w = 打开<frm停车场系统接口设置>();
    // Dropped only after the window has opened, so the lists load normally and the save is what
    // fails.
    执行("DROP TABLE [车库接口设置]");
    新增链接(w, 0, 0, 0, {"srv", "db", "u", "Hidden-77"});
    点击(w.Command1[1]);
    ASSERT_EQ(消息.消息列表.size(), 1);
    EXPECT_TRUE(消息.消息列表[0].文本.startsWith("出现错误(")) << 消息.消息列表[0].文本.toStdString();
    EXPECT_FALSE(消息.消息列表[0].文本.contains("Hidden-77"));
    EXPECT_TRUE(w.Frame1->isVisible());
    EXPECT_EQ(w.Text1[3]->text(), "Hidden-77");
}

TEST_F(LinkSettingsTest, EditWithAnEmptyListAndTheBottomDeleteChangeNothing)
{
    auto& w = 打开<frm停车场系统接口设置>();
    // Calls the handler directly because the button is disabled while no row is selected, and a
    // click on a disabled button would never reach it.
    w.Command1_Click(5);
    EXPECT_FALSE(w.Frame1->isVisible());
    EXPECT_TRUE(消息.消息列表.isEmpty());

    链接(A, "甲系统", "pw-A");
    w.刷新接口数据();
    点击格(*w.MSFlexGrid1, 1, 1);
    ASSERT_TRUE(w.Command1[2]->isEnabled());
    点击(w.Command1[2]);
    EXPECT_EQ(消息.文本(), QStringList{"停车场系统接口设置不能删除，请用“修改”更改它的内容。"});
    EXPECT_EQ(链接表().size(), 1);
}

TEST_F(LinkSettingsTest, KindsAreAddedRenamedAndDeletedAfterAQuestionLeavingTheLinksAlone)
{
    链接(A, "乙系统", "pw-A");
    auto& w = 打开<frm停车场系统接口设置>();
    点击(w.Command1[0]);
    // This choice stays on the open link panel while kinds are added, to show that refilling the
    // box does not reset it.
    选择(w.Combo2[2], 0);
    点击(w.Command2);
    ASSERT_TRUE(w.Frame2->isVisible());

    点击(w.Command3[0]);
    // One button has two roles: 添加 starts a new kind and turns into 取消 until the kind is saved.
    EXPECT_EQ(w.Command3[0]->text(), "取消");
    改为(w.Text2[0], "丙系统");
    改为(w.Text2[1], "6003");
    改为(w.Text2[2], "BING");
    点击(w.Command3[1]);
    EXPECT_EQ(种类表().last(), "丙系统|6003|BING");
    EXPECT_EQ(w.Command3[0]->text(), "添加");
    EXPECT_EQ(w.Combo2[2]->count(), 3);
    EXPECT_EQ(w.Combo2[2]->currentText(), "甲系统") << "a change of the kinds keeps the panel's choice";

    点击格(*w.MSFlexGrid2, 2, 1);
    EXPECT_EQ(w.Text2[0]->text(), "乙系统");
    EXPECT_EQ(w.Text2[1]->text(), "6002");
    改为(w.Text2[0], "乙系统新");
    w.MSFlexGrid2->setFocus();
    QTest::keyClick(w.MSFlexGrid2, Qt::Key_Up);  // the current row moves: the save still goes to 乙系统
    点击(w.Command3[1]);
    EXPECT_EQ(种类表(), (QStringList{"甲系统|6001|JA", "乙系统新|6002|YI", "丙系统|6003|BING"}));
    EXPECT_EQ(链接表(), QStringList{QStringLiteral("%1|乙系统|10.0.0.1|PDB|sa|pw-A").arg(A)}) << "a rename leaves the links";

    // No has to come before Yes: the second round can ask about 乙系统新 again only if the first
    // answer left it in place.
    for (int answer : {int(vbNo), int(vbYes)}) {
        消息.消息列表.clear();
        消息.应答 = {answer};
        点击格(*w.MSFlexGrid2, 2, 1);
        点击(w.Command3[2]);
        ASSERT_EQ(消息.消息列表.size(), 1);
        EXPECT_EQ(消息.消息列表[0].文本, "确认要删除《乙系统新》这个系统？");
        EXPECT_EQ(消息.消息列表[0].按钮, vbYesNo);
    }
    EXPECT_EQ(种类表(), (QStringList{"甲系统|6001|JA", "丙系统|6003|BING"}));
    EXPECT_EQ(w.MSFlexGrid2->Rows(), 3);
    EXPECT_EQ(链接表().size(), 1) << "deleting a kind removes only the kind";

    点击(w.Command3[3]);
    EXPECT_FALSE(w.Frame2->isVisible());
    EXPECT_TRUE(w.Frame1->isVisible());
}

TEST_F(LinkSettingsTest, TheDemoDatabaseHasALinkedGarage)
{
    const QString file = 临时目录.filePath("demo.db");
    ASSERT_EQ(建立SQLite数据库(file, true), QString());
    // The connection is switched before the window opens, so its lists load from the demo file and
    // not from the rows added by SetUp.
    ASSERT_TRUE(打开数据库连接(QStringLiteral("Provider=SQLite;Data Source=") + file));
    auto& w = 打开<frm停车场系统接口设置>();
    ASSERT_EQ(w.MSFlexGrid1->Rows(), 2);
    EXPECT_EQ(行文本(*w.MSFlexGrid1, 1, 3), (QStringList{"1", "01 绿洲花园", "A 地下车库A区", "示例停车场系统"}));
    EXPECT_EQ(w.MSFlexGrid1->TextMatrix(1, 7), "******");
    EXPECT_EQ(行文本(*w.MSFlexGrid2, 1), (QStringList{"1", "示例停车场系统", "示例接口代理", "6001"}));
}

TEST_F(LinkSettingsTest, AtItsOpeningSizeEveryColumnShowsAndThePanelsKeepOffTheHeaderAndScrollBars)
{
    链接(A, "甲系统", "pw-A");
    auto& w = 打开<frm停车场系统接口设置>();
    const FlexGrid& g = *w.MSFlexGrid1;
    EXPECT_LE(g.全宽(), g.width()) << "no column is cut off";
    EXPECT_FALSE(g.horizontalScrollBar()->isVisible());
    点击(w.Command1[0]);
    点击(w.Command2);
    // Asked for in the window's coordinates, so that it can be compared with the panels' geometry;
    // the grid's own coordinates would start from a different origin.
    const QRect rows = g.数据区(&w);
    for (QGroupBox* panel : {w.Frame1, w.Frame2}) {
        EXPECT_GT(panel->geometry().top(), rows.top()) << panel->objectName().toStdString() << " leaves the header row free";
        EXPECT_TRUE(rows.contains(panel->geometry())) << panel->objectName().toStdString() << " stays off the scroll bars";
    }
    EXPECT_FALSE(w.Frame1->geometry().intersects(w.Frame2->geometry()));
}

TEST_F(LinkSettingsTest, ALinkOrKindAnotherDeskDeletedIsReportedAndTheListsStay)
{
    链接(A, "甲系统", "pw-A");
    auto& w = 打开<frm停车场系统接口设置>();
    const QString gone = "该记录已被其他用户修改或删除，请刷新后再试";
    点击格(*w.MSFlexGrid1, 1, 1);
    点击(w.Command1[5]);
    // Taken before the row is deleted, to prove later that the refused save left the list as it
    // was.
    const QStringList shown = 行文本(*w.MSFlexGrid1, 1);
    执行("DELETE FROM [车库接口设置]");
    改为(w.Text1[0], "10.0.0.9");
    点击(w.Command1[1]);
    ASSERT_EQ(消息.文本(), QStringList{gone});
    EXPECT_EQ(消息.消息列表[0].图标, vbInformation);
    EXPECT_TRUE(w.Frame1->isVisible()) << "the panel keeps what was typed";
    EXPECT_EQ(w.Text1[0]->text(), "10.0.0.9");
    EXPECT_EQ(行文本(*w.MSFlexGrid1, 1), shown);
    EXPECT_TRUE(链接表().isEmpty());

    消息.消息列表.clear();
    点击(w.Command2);
    点击格(*w.MSFlexGrid2, 2, 1);
    执行("DELETE FROM [停车场系统名称] WHERE [名称] = '乙系统'");
    改为(w.Text2[0], "乙系统新");
    点击(w.Command3[1]);
    点击(w.Command3[2]);
    // Three messages in order: the refused save, the question before deleting, and the refused
    // delete. The question names 乙系统, the stored name, although 乙系统新 has been typed into the
    // field.
    EXPECT_EQ(消息.文本(), (QStringList{gone, "确认要删除《乙系统》这个系统？", gone}));
    EXPECT_EQ(消息.消息列表[2].图标, vbInformation);
    // The grid and the combo box still offer the deleted kind, since a refused action does not
    // reload them; only the table read below shows that it is gone.
    EXPECT_EQ(行文本(*w.MSFlexGrid2, 2), (QStringList{"2", "乙系统", "YI", "6002"}));
    EXPECT_EQ(w.Combo2[2]->count(), 2);
    EXPECT_EQ(种类表(), QStringList{"甲系统|6001|JA"});
}
