#pragma once
// Department D01 (张敏, user 1001) with tax-control books and a tax-control program row, for the
// print dialog and the refund dialog.
#include "common/Db.h"
#include "common/LoginState.h"
#include "tests/support/Fixture.h"

#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <optional>

// Keeps a window that closes too early from being deleted under the run still using it, so that
// such a test reports instead of crashing: the deletion is held back.
class 暂不删除 : public QObject {
public:
    explicit 暂不删除(QObject* window) : window_(window) { window->installEventFilter(this); }
    ~暂不删除() override
    {
        if (window_) window_->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        return o == window_ && e->type() == QEvent::DeferredDelete;
    }

private:
    QPointer<QObject> window_;
};

// Books usable by D01, as the book list shows them: its own SK-A and SK-B (by number), then
// the lender D02's LD-1 and SK-A (issued to both). SJ-1 (not tax-control), DE-1 (fixed amount)
// and SK-W (written off) are issued to D01 but not listed.
// Free numbers: SK-A 00000101 and 00000103 (stored out of order; 00000102 issued, 00000104
// void), SK-B none, LD-1 00000201.
class 税控测试 : public 数据库测试 {
protected:
    void SetUp() override
    {
        数据库测试::SetUp();
        登录信息.工号 = QStringLiteral("1001");
        登录信息.姓名 = QStringLiteral("张敏");
        登录信息.职能部门编号 = QStringLiteral("D01");
        执行("INSERT INTO [票据类型] ([票据类型代号], [票据类型], [定额]) VALUES ('02', '增值税普通发票', 0), ('09', '定额票', 1)");
        执行("INSERT INTO [票据入库单] ([入库单编号], [票据类型编号], [税控]) VALUES ('SK-B', '02', 1), ('SK-A', '02', 1), "
             "('SJ-1', '02', 0), ('DE-1', '09', 1), ('LD-1', '02', 1), ('SK-W', '02', 1)");
        执行("INSERT INTO [票据领用记录] ([票据领用记录编号], [领用部门代号]) VALUES (1, 'D01'), (2, 'D02')");
        执行("INSERT INTO [票据领用清单] ([领用记录编号], [入库单编号], [核销日期]) VALUES (1, 'SK-B', NULL), (1, 'SK-A', NULL), "
             "(1, 'SJ-1', NULL), (1, 'DE-1', NULL), (1, 'SK-W', '2026-01-31 00:00:00'), (2, 'SK-A', NULL), (2, 'LD-1', NULL)");
        执行("INSERT INTO [票据共用设置] ([共用部门编号], [领用部门编号]) VALUES ('D01', ' D02 ')");
        执行("INSERT INTO [票据] ([ID], [入库单编号], [票据编号], [开票日期], [作废日期]) VALUES "
             "(13, 'SK-A', '00000103', NULL, NULL), (11, 'SK-A', '00000101', NULL, NULL), "
             "(12, 'SK-A', '00000102', '2026-12-01 00:00:00', NULL), (14, 'SK-A', '00000104', NULL, '2026-12-02 00:00:00'), "
             "(21, 'LD-1', '00000201', NULL, NULL)");
    }

    // The department's current program row, with the user's login in it.
    qint64 税控机(const QString& path = QStringLiteral("C:\\税控\\开票.exe"), bool withLogin = true)
    {
        const qint64 id = 插入取标识("INSERT INTO [票据税控机] ([使用单位], [终止日期], [软件名称], [启动后名称]) VALUES ('D01', NULL, ?, '开票系统')",
                                     {path});
        if (withLogin) 执行("INSERT INTO [SKOperator] ([SK_ID], [OperatorNum], [UserNum], [Password]) VALUES (?, '1001', 'kp01', 'pw')", {id});
        执行("INSERT INTO [SKStep] ([SK_ID], [Operate_step], [Operate_type], [X]) VALUES (?, 1, '延时', '1')", {id});
        执行("INSERT INTO [SKTPStep] ([SK_ID], [Operate_step], [Operate_type], [X]) VALUES (?, 1, '延时', '2')", {id});
        执行("INSERT INTO [SKSfxm] ([税控ID], [项目编号], [项目名称], [XM_Num], [XM_Name], [XM_Xu]) VALUES (?, 'TC01', '月租', '101', '停车', 1)",
             {id});
        return id;
    }

    // The Yes/No questions asked so far.
    QStringList 提问() const
    {
        QStringList out;
        for (const ::消息& m : 消息.消息列表)
            if (m.按钮 == vbYesNo) out << m.文本;
        return out;
    }

    // The dialog kept from deletion until the run's closing question, which is answered Yes.
    void 保住到提问(QDialog* d, const QString& 问题)
    {
        保住_.emplace(d);
        设置消息响应([this, 问题](const ::消息& m) {
            消息.消息列表.append(m);
            if (m.文本 == 问题) 保住_.reset();
            return int(vbYes);
        });
    }

    std::optional<暂不删除> 保住_;
};
