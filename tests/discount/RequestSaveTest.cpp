// Saving a request: the checks, numbering, insert then update, races with another client, and
// the attachment grid (adding, deleting, opening).
#include "tests/discount/RequestFixture.h"

#include "discount/RequestAttachment.h"
#include "platform/Browser.h"
#include "platform/FileDialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

// Each case starts with registration dj on space 002, charged 300 for TC1. The file dialog and the
// desktop's opener are replaced by callbacks that read and fill this object's members.
class RequestSaveTest : public 签报测试 {
protected:
    qint64 dj = 0;
    std::optional<QString> 选中文件;   // what the file dialog answers
    QStringList 打开的;                 // the files the desktop was asked to open

    void SetUp() override
    {
        签报测试::SetUp();
        dj = 登记("002", "沪A1", "赵");
        收费(dj, "TC1", 300);
        // The callback captures this and reads 选中文件 when the dialog is asked for, so a test can
        // change the answer between two clicks.
        设置文件对话框响应([this](const 文件对话框请求&) { return 选中文件; });
        设置网页响应([this](const QUrl& url) {
            打开的 << url.toLocalFile();
            return true;
        });
    }
    void TearDown() override
    {
        // Both callbacks point into this test object and must be gone before it is destroyed.
        设置文件对话框响应(nullptr);
        设置网页响应(nullptr);
        签报测试::TearDown();
    }

    // A new request for dj: item TC1 (standard 350, current 300), 240 typed, a reason.
    frm停车费优惠签报& 填好()
    {
        auto& w = 打开签报();
        新签报(w);
        选定登记(w, dj);
        // 240 against the standard of 350 is the reduction the saved percent is later checked
        // with.
        改为(w.Text4[8], QStringLiteral("240"));
        w.Text1->setPlainText(QStringLiteral("老住户"));
        return w;
    }
    // Writes the bytes to a file in the temporary folder and returns its full path. A second call
    // with the same name overwrites the first file.
    QString 文件(const QString& name, const QByteArray& bytes)
    {
        const QString path = 临时目录.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    void 添加附件(frm停车费优惠签报& w, const QString& path)
    {
        选中文件 = path;
        点击(w.Command3);
    }
    static void Picture2可见(frm停车费优惠签报& w) { ASSERT_TRUE(w.Picture2->isVisible()); }
    static int 计数(const char* sql) { return 读取值(QString::fromUtf8(sql)).toInt(); }
    static QStringList 附件名称()
    {
        QStringList out;
        for (const QSqlRecord& r : 读取行("SELECT [附件名称] FROM [停车费优惠签报记录附件] ORDER BY [ID]")) out << r.value(0).toString();
        return out;
    }
};

// The number is prefix, year, hyphen and an eight-digit serial. The serial is one more than the
// largest 流水号 in the whole table, whatever year or prefix that row has: 7 under TY2025 gives
// 00000008 under QD2026. An empty prefix is used as it is, while a missing or NULL one becomes TY.
// In the last case the largest serial is 2, but number 3 is already taken, so the save goes on to
// 4.
TEST_F(RequestSaveTest, NumbersComeFromTheSettingTheYearAndTheLargestSerial)
{
    struct 情形 {
        const char* 说明;
        QStringList 准备;
        QString 编号;
    };
    const 情形 cases[] = {
        {"an empty table, no setting", {}, "TY2026-00000001"},
        {"the serial continues over another year and prefix",
         {"INSERT INTO [系统设置表] ([名称], [值]) VALUES ('停车费优惠签报字', 'QD')",
          "INSERT INTO [停车费优惠签报记录] ([编号], [流水号]) VALUES ('TY2025-00000007', 7)"},
         "QD2026-00000008"},
        {"an empty prefix", {"INSERT INTO [系统设置表] ([名称], [值]) VALUES ('停车费优惠签报字', '')"}, "2026-00000001"},
        {"a NULL value", {"INSERT INTO [系统设置表] ([名称], [值]) VALUES ('停车费优惠签报字', NULL)"}, "TY2026-00000001"},
        {"only NULL serials", {"INSERT INTO [停车费优惠签报记录] ([编号], [流水号]) VALUES ('X1', NULL)"}, "TY2026-00000001"},
        {"a taken number raises the serial",
         {"INSERT INTO [停车费优惠签报记录] ([编号], [流水号]) VALUES ('TY2026-00000003', 2)"},
         "TY2026-00000004"},
    };
    for (const 情形& c : cases) {
        SCOPED_TRACE(c.说明);
        // All cases run on one database, so rows and settings of the case before would shift the
        // next serial.
        执行("DELETE FROM [停车费优惠签报记录]");
        执行("DELETE FROM [系统设置表]");
        for (const QString& s : c.准备) 执行(s);
        auto& w = 填好();
        点击(w.Command1);
        EXPECT_EQ(消息.文本(), QStringList());
        EXPECT_EQ(w.Text3->text(), c.编号);
        EXPECT_EQ(读取值("SELECT COUNT(*) FROM [停车费优惠签报记录] WHERE [编号] = ? AND [DJ_ID] = ?", {c.编号, dj}).toInt(), 1);
        w.Command2->click();
    }
}

TEST_F(RequestSaveTest, TwoClientsSavingGetTwoNumbers)
{
    auto& w = 填好();
    // The other user's save lands first, under the number this one would have computed.
    ASSERT_TRUE(另一客户端({"INSERT INTO [停车费优惠签报记录] ([编号], [流水号], [管理处]) VALUES ('TY2026-00000001', 1, '01')"}));
    // The number is worked out at the moment of saving, not when the sheet was filled in, so this
    // save already sees serial 1.
    点击(w.Command1);
    EXPECT_EQ(w.Text3->text(), "TY2026-00000002");
    // The unique index stands behind the numbering.
    EXPECT_FALSE(另一客户端({"INSERT INTO [停车费优惠签报记录] ([编号], [流水号]) VALUES ('TY2026-00000002', 9)"}));
    // One row from each client; the refused duplicate left nothing behind.
    EXPECT_EQ(计数("SELECT COUNT(*) FROM [停车费优惠签报记录]"), 2);
}

// A failed check stops the save at its own message. With only the amount missing the amount is
// asked for; with the item missing as well, the item is asked for, so the item is checked before
// the amount. The reason is checked when both are there.
TEST_F(RequestSaveTest, TheChecksRunInOrderAndStoreNothing)
{
    auto& w = 打开签报();
    新签报(w);
    选定登记(w, dj);
    w.Text4[8]->clear();
    点击(w.Command1);
    // The focus moves to the box that has to be filled.
    EXPECT_EQ(w.focusWidget(), w.Text4[8]);
    w.Text4[5]->clear();
    点击(w.Command1);
    EXPECT_EQ(消息.文本(), (QStringList{"请输入优惠后的收费标准", "请选择收费项目"}));
    消息.消息列表.clear();

    w.close();
    auto& v = 填好();
    // Blanks alone do not count as a reason.
    v.Text1->setPlainText(QStringLiteral("  "));
    点击(v.Command1);
    EXPECT_EQ(消息.文本(), QStringList{"请输入事由"});
    ASSERT_EQ(消息.消息列表.size(), 1);
    EXPECT_EQ(消息.消息列表[0].按钮, vbOKOnly);
    EXPECT_EQ(消息.消息列表[0].图标, 0);
    EXPECT_EQ(计数("SELECT COUNT(*) FROM [停车费优惠签报记录]"), 0);
    // The caption shows that the sheet is still a new request after the refusals.
    EXPECT_EQ(v.Label2->text(), "新签报");
}

// Follows one request through two saves. The first creates the row, its number, its tree node and
// the attachment; the second must find that same row again and store only the attachment that has
// no ID yet.
TEST_F(RequestSaveTest, TheFirstSaveInsertsTheSecondUpdatesAndStoresOnlyNewAttachments)
{
    auto& w = 填好();
    添加附件(w, 文件("一.txt", "111"));
    点击(w.Command1);
    ASSERT_EQ(消息.文本(), QStringList());
    const auto row = 读取首行("SELECT [流水号], [日期], [车库], [车位], [车牌号], [登记人], [地址], [事由], [收费项目], [收费标准], "
                              "[当前收费标准], [实收金额], [调整幅度], [管理处], [签报人], [调整时间], [CzyDH], [提交时间] "
                              "FROM [停车费优惠签报记录] WHERE [编号] = 'TY2026-00000001'");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value("流水号").toInt(), 1);
    EXPECT_EQ(取日期(row->value("日期")), QDate(2026, 12, 17));
    EXPECT_EQ(row->value("车库").toString(), "A 甲库");
    EXPECT_EQ(row->value("车位").toString(), "002");
    EXPECT_EQ(row->value("车牌号").toString(), "沪A1");
    EXPECT_EQ(row->value("登记人").toString(), "赵");
    EXPECT_EQ(row->value("地址").toString(), "1栋101");
    EXPECT_EQ(row->value("事由").toString(), "老住户");
    EXPECT_EQ(row->value("收费项目").toString(), "TC1");
    EXPECT_EQ(金额::从数据库(row->value("收费标准")), 金额::元(350));
    EXPECT_EQ(金额::从数据库(row->value("当前收费标准")), 金额::元(300));
    EXPECT_EQ(金额::从数据库(row->value("实收金额")), 金额::元(240));
    // (350 - 240) / 350 * 100 = 31.43. The base is the standard; measured against the current 300
    // it would be 20.
    EXPECT_NEAR(row->value("调整幅度").toDouble(), 31.4285714285714, 1e-9);
    EXPECT_EQ(row->value("管理处").toString(), "01");
    EXPECT_EQ(row->value("签报人").toString(), "张敏");
    EXPECT_EQ(row->value("CzyDH").toString(), "1001");
    // Saving does not submit: the request stays a draft until 提交发送.
    EXPECT_TRUE(row->value("提交时间").isNull());

    EXPECT_EQ(w.Text3->text(), "TY2026-00000001");
    EXPECT_EQ(w.Label1[12]->text(), "");
    EXPECT_EQ(w.Label2->text(), "《有关002号车位，赵 车牌【沪A1】的停车费优惠签报》");
    TreeView::Node* node = w.TreeView2->SelectedItem();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(TreeView::Key(node), "Y|TY2026-00000001");
    // A node added by a save has this short caption. A rebuilt tree shows the number followed by
    // the request's title instead.
    EXPECT_EQ(node->text(0), "TY2026-00000001(新签报)");
    EXPECT_EQ(TreeView::Key(node->parent()), "CG");
    EXPECT_EQ(可用按钮(w), (QStringList{"新签报", "保存", "提交发送", "作废", "添加附件", "删除附件", "确定"}));
    // Once stored, the row shows the bare file name; before the save it shows the full path.
    EXPECT_EQ(行文本(*w.MSFlexGrid3, 1, 2), (QStringList{"1", "一.txt", "浏览"}));
    EXPECT_EQ(附件名称(), QStringList{"一.txt"});

    w.Text1->setPlainText(QStringLiteral("老住户，续租"));
    添加附件(w, 文件("二.txt", "22"));
    点击(w.Command1);
    EXPECT_EQ(消息.文本(), QStringList());
    EXPECT_EQ(计数("SELECT COUNT(*) FROM [停车费优惠签报记录]"), 1);
    EXPECT_EQ(读取值("SELECT [事由] FROM [停车费优惠签报记录]").toString(), "老住户，续租");
    // 一.txt appears once, so the second save skipped the row already stored.
    EXPECT_EQ(附件名称(), (QStringList{"一.txt", "二.txt"}));
    EXPECT_EQ(读取二进制("SELECT [附件] FROM [停车费优惠签报记录附件] WHERE [附件名称] = '二.txt'"), QByteArray("22"));
    EXPECT_EQ(w.TreeView2->Nodes().size(), 7) << "the second save adds no node";
    // RowData holds the attachment's ID after the save, which is how later saves and deletions
    // tell a stored row from a new one.
    EXPECT_EQ(w.MSFlexGrid3->RowData(2), 读取值("SELECT MAX([ID]) FROM [停车费优惠签报记录附件]").toLongLong());
}

// The sheet on screen still looks editable while another client has closed the request. The save
// must notice that in the database, write neither the reason nor the attachment, and rebuild the
// tree to show the new state.
TEST_F(RequestSaveTest, ARequestSubmittedOrVoidedMeanwhileIsNotSavedAgain)
{
    for (const char* change : {"UPDATE [停车费优惠签报记录] SET [提交时间] = '2026-12-17 10:00:00'",
                               "UPDATE [停车费优惠签报记录] SET [作废日期] = '2026-12-17 10:00:00'"}) {
        SCOPED_TRACE(change);
        // Emptying the table makes the serial start at 1 again, which the node key below relies
        // on.
        执行("DELETE FROM [停车费优惠签报记录]");
        auto& w = 填好();
        点击(w.Command1);
        // The statement has no WHERE clause because the table holds just the one request.
        ASSERT_TRUE(另一客户端({change}));
        w.Text1->setPlainText(QStringLiteral("改过的"));
        添加附件(w, 文件("迟.txt", "x"));
        点击(w.Command1);
        EXPECT_EQ(消息.文本(), QStringList{"该签报已提交或已作废，不能再保存"});
        消息.消息列表.clear();
        EXPECT_EQ(读取值("SELECT [事由] FROM [停车费优惠签报记录]").toString(), "老住户");
        EXPECT_EQ(计数("SELECT COUNT(*) FROM [停车费优惠签报记录附件]"), 0);
        EXPECT_NE(w.TreeView2->Nodes("SP"), nullptr);
        // Seventeen characters are the 15 of the number, a blank and the opening bracket of the
        // title, so the short caption of a fresh save would not match.
        EXPECT_EQ(w.TreeView2->Nodes("Y|TY2026-00000001")->text(0).left(17), "TY2026-00000001 《") << "the tree was built again";
        EXPECT_FALSE(w.Command1->isEnabled());
        w.Command2->click();
    }
}

// The percent box may be out of date when the item changes after the amount was typed, so the save
// works the percent out again. A standard of 0 would be a division by zero and is refused with a
// message.
TEST_F(RequestSaveTest, ThePercentIsWorkedOutFromTheAmountsStoredAndAStandardOfZeroIsRefused)
{
    // A second fee item makes the picked row of List1 decide which standard applies.
    收费(dj, "TC2", 80);
    const qint64 zero = 登记("010", "沪B2", "钱");
    收费(zero, "TC2", 0);
    auto& w = 打开签报();
    新签报(w);
    选定登记(w, dj);
    点击(w.Command5);
    点击项(w.List1, 0);  // TC1: standard 350
    改为(w.Text4[8], QStringLiteral("60"));
    点击(w.Command5);
    点击项(w.List1, 1);  // TC2: standard 80, the percent box still shows TC1's
    w.Text1->setPlainText(QStringLiteral("理由"));
    点击(w.Command1);
    // (80 - 60) / 80 * 100 = 25. The percent for TC1, (350 - 60) / 350, would be 82.86.
    EXPECT_EQ(读取值("SELECT [调整幅度] FROM [停车费优惠签报记录]").toDouble(), 25.0);
    EXPECT_EQ(w.Text4[9]->text(), "25");

    点击(w.Command8);
    // The picker has to be showing again before a second registration can be clicked.
    Picture2可见(w);
    选定登记(w, zero);
    改为(w.Text4[8], QStringLiteral("0"));
    w.Text1->setPlainText(QStringLiteral("理由"));
    点击(w.Command1);
    EXPECT_EQ(消息.文本(), QStringList{"收费标准为0，不能计算优惠幅度"});
    // The one row is the request saved before; the refused one stored nothing.
    EXPECT_EQ(计数("SELECT COUNT(*) FROM [停车费优惠签报记录]"), 1);
}

// Takes the grid through a cancelled dialog, a refused and a confirmed deletion, a file that
// vanishes before the save, and the deletion of stored and unstored rows. Row numbers are checked
// after each removal because they must stay consecutive.
TEST_F(RequestSaveTest, AttachmentsAddedDeletedAndUnreadable)
{
    auto& w = 填好();
    选中文件.reset();
    点击(w.Command3);
    // The one row is the heading.
    EXPECT_EQ(w.MSFlexGrid3->Rows(), 1) << "a cancelled dialog adds nothing";

    const QString gone = 文件("丢.txt", "x");
    添加附件(w, 文件("留.txt", "keep"));
    添加附件(w, 文件("删.txt", "drop"));
    添加附件(w, gone);
    EXPECT_EQ(行文本(*w.MSFlexGrid3, 2, 2), (QStringList{"2", 临时目录.filePath("删.txt"), "浏览"}));
    点击格(*w.MSFlexGrid3, 2, 1);
    EXPECT_TRUE(w.Command7->isEnabled());
    // The queued answer serves one question only. The next click on the button has none queued and
    // goes through as a yes.
    消息.应答 = {vbNo};
    点击(w.Command7);
    EXPECT_EQ(w.MSFlexGrid3->Rows(), 4) << "No keeps the row";
    点击(w.Command7);
    EXPECT_EQ(消息.文本().last(), "确认要删除 " + 临时目录.filePath("删.txt") + " 附件?");
    EXPECT_EQ(消息.消息列表.last().按钮, vbYesNo);
    // The third file has moved up into row 2 and taken its number.
    EXPECT_EQ(行文本(*w.MSFlexGrid3, 2, 1), (QStringList{"2", gone}));

    // The path is still in the grid, but the save can no longer read the file.
    QFile::remove(gone);
    消息.消息列表.clear();
    点击(w.Command1);
    ASSERT_EQ(消息.消息列表.size(), 1);
    EXPECT_EQ(消息.消息列表[0].标题, "写图像数据出错!");
    // The failure of one file does not hold back the others: the readable one is stored.
    EXPECT_EQ(附件名称(), QStringList{"留.txt"});
    EXPECT_EQ(行文本(*w.MSFlexGrid3, 1, 1), (QStringList{"1", "留.txt"}));
    EXPECT_EQ(行文本(*w.MSFlexGrid3, 2, 1), (QStringList{"2", gone})) << "the unreadable file stays a new row";
    // An ID of 0 marks a row that is not in the database, so a later save can try it again.
    EXPECT_EQ(w.MSFlexGrid3->RowData(2), 0);

    // A saved attachment is deleted at once, whether or not the request is saved again.
    点击格(*w.MSFlexGrid3, 1, 1);
    消息.应答 = {vbYes};
    点击(w.Command7);
    EXPECT_EQ(附件名称(), QStringList());
    EXPECT_EQ(行文本(*w.MSFlexGrid3, 1, 1), (QStringList{"1", gone})) << "renumbered";
    // This row was never stored, so only the grid changes.
    点击格(*w.MSFlexGrid3, 1, 1);
    点击(w.Command7);
    EXPECT_EQ(w.MSFlexGrid3->Rows(), 1);
    // The heading is no attachment, and selecting it switches the delete button off.
    点击格(*w.MSFlexGrid3, 0, 1);
    EXPECT_FALSE(w.Command7->isEnabled());
}

// An attachment passes through the database and back to a file unchanged. The copy lands in a
// folder of its own, named after the attachment's ID, whatever the stored name contains.
TEST_F(RequestSaveTest, OpeningWritesExactlyTheBytesIntoAPrivateFolder)
{
    // The length is given because the data starts with a zero byte, at which a plain C string
    // would end.
    const QByteArray bytes("\x00\x01png\xff", 6);
    auto& w = 填好();
    const QString path = 文件("图.png", bytes);
    添加附件(w, path);
    点击格(*w.MSFlexGrid3, 1, 1, true);
    EXPECT_EQ(打开的, QStringList{path}) << "a new row opens from its path";
    点击(w.Command1);
    打开的.clear();
    for (int i = 0; i < 2; ++i) {
        // With the source file gone, the bytes can only come from the database. The second round
        // shows that opening works again when a copy has been made before.
        QFile::remove(path);
        点击格(*w.MSFlexGrid3, 1, 1, true);
        ASSERT_EQ(打开的.size(), i + 1);
        QFile copy(打开的.last());
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), bytes);
    }
    EXPECT_TRUE(打开的[0].startsWith(附件目录() + '/'));
    EXPECT_EQ(QFileInfo(打开的[0]).fileName(), "图.png");

    // Names with separators, parent steps and a control character. Each must end as one plain file
    // name directly inside the ID's folder.
    for (const char* name : {"../x", "a/b", "..", "c\\..\\d\x01"}) {
        SCOPED_TRACE(name);
        const qint64 id = 插入取标识("INSERT INTO [停车费优惠签报记录附件] ([编号], [附件名称], [附件]) VALUES ('X', ?, ?)",
                                     {QString::fromUtf8(name), QByteArray("b")});
        const QString copy = 附件临时文件(id);
        ASSERT_FALSE(copy.isEmpty());
        const QString folder = QDir(附件目录()).filePath(QString::number(id));
        EXPECT_EQ(QFileInfo(copy).absolutePath(), folder);
        EXPECT_FALSE(QFileInfo(copy).fileName().startsWith(".."));
        // The copy carries no execute permission for anyone, and group and others cannot read it.
        EXPECT_FALSE(QFileInfo(copy).permissions() & (QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther));
        EXPECT_FALSE(QFileInfo(copy).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup));
    }
}

// Deletion is guarded twice: the button is off when the sheet shows a closed request, and the
// handler checks the stored state again after the question is answered.
TEST_F(RequestSaveTest, AnAttachmentOfARequestSubmittedApprovedOrVoidedIsNotDeleted)
{
    auto& w = 填好();
    添加附件(w, 文件("留.txt", "keep"));
    点击(w.Command1);
    const QString 编号 = w.Text3->text();
    ASSERT_EQ(附件名称(), QStringList{"留.txt"});

    // Another desk submits it while the question is open.
    点击格(*w.MSFlexGrid3, 1, 1);
    ASSERT_TRUE(w.Command7->isEnabled());
    消息.消息列表.clear();
    // The change lands while the question is open, after the button was enabled and before the row
    // would be deleted.
    提问时另一客户端({"UPDATE [停车费优惠签报记录] SET [提交时间] = '2026-12-16 00:00:00' WHERE [编号] = '" + 编号 + "'"});
    点击(w.Command7);
    // The user agreed, yet the refusal follows and the attachment stays.
    EXPECT_EQ(消息.文本(), (QStringList{"确认要删除 留.txt 附件?", "该签报已提交或已作废，或附件已被删除，不能删除附件"}));
    EXPECT_EQ(附件名称(), QStringList{"留.txt"});
    EXPECT_FALSE(w.Command7->isEnabled());
    EXPECT_FALSE(w.Command3->isEnabled());

    // Shown from the list once submitted, approved or voided, the row offers no deletion.
    for (const char* state : {"[提交时间] = '2026-12-16 00:00:00'", "[审批时间] = '2026-12-16 00:00:00', [审批通过] = 1",
                              "[提交时间] = NULL, [作废日期] = '2026-12-16 00:00:00'"}) {
        SCOPED_TRACE(state);
        // The states build on each other: the second round keeps the submission of the first, and
        // the third clears it but keeps the approval.
        执行(QString("UPDATE [停车费优惠签报记录] SET %1 WHERE [编号] = ?").arg(state), {编号});
        点击(w.Command13);
        TreeView::Node* node = w.TreeView2->Nodes("Y|" + 编号);
        ASSERT_NE(node, nullptr);
        点击节点(w.TreeView2, node);
        ASSERT_EQ(w.MSFlexGrid3->Rows(), 2);
        点击格(*w.MSFlexGrid3, 1, 1);
        EXPECT_FALSE(w.Command7->isEnabled());
        消息.应答 = {vbYes};
        // A disabled button ignores clicks, so the handler is called directly to show that it
        // refuses by itself even with Yes queued.
        w.Command7_Click();
        EXPECT_EQ(附件名称(), QStringList{"留.txt"});
    }
}
