#include "tests/support/ModalActions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>

void 离开下一个模态(离开方式 how, 模态经过& seen, const QString& button)
{
    seen = {};
    QTimer::singleShot(0, [how, &seen, button] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        seen.标题 = dialog->windowTitle();
        switch (how) {
        case 离开方式::Escape: QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape); break;
        case 离开方式::关闭框: dialog->close(); break;
        case 离开方式::按钮:
            if (auto* b = dialog->findChild<QAbstractButton*>(button); b && b->isVisible() && b->isEnabled())
                QTest::mouseClick(b, Qt::LeftButton);
            break;
        }
        seen.已关闭 = !dialog->isVisible();
        if (!seen.已关闭) dialog->reject();
    });
}
