#include "tests/support/UserActions.h"

#include "platform/Forms.h"
#include "platform/Placement.h"

#include <QApplication>
#include <QClipboard>
#include <QMdiArea>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

void 点击(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

void 点击格(FlexGrid& g, int r, int c, bool twice)
{
    QTableView* view = &g;
    for (QTableView* v : g.findChildren<QTableView*>()) {
        const QRect rect = v->visualRect(g.model()->index(r, c));
        if (v->isVisible() && v->viewport()->rect().contains(rect.center()) && !v->isRowHidden(r) && !v->isColumnHidden(c))
            view = v;
    }
    const QPoint at = view->visualRect(g.model()->index(r, c)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    if (twice) {
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
    }
}

void 点击项(QListWidget* list, int row)
{
    QListWidgetItem* item = list->item(row);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

QStringList 列表文本(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

QStringList 行文本(const FlexGrid& g, int r, int last)
{
    QStringList out;
    for (int c = 0; c <= (last < 0 ? g.Cols() - 1 : last); ++c) out << g.TextMatrix(r, c);
    return out;
}

void 键入(QWidget* control, const QString& text)
{
    for (QChar ch : text) {
        const Qt::Key key = ch.isDigit() || (ch >= 'A' && ch <= 'Z') ? Qt::Key(ch.unicode())
                            : ch >= 'a' && ch <= 'z'                ? Qt::Key(ch.toUpper().unicode())
                                                                    : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, control, key, QString(ch), Qt::NoModifier);
    }
}

void 改为(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    if (text.isEmpty()) QTest::keyClick(box, Qt::Key_Delete);
    else 键入(box, text);
}

void 粘贴(QLineEdit* box, const QString& text)
{
    QApplication::clipboard()->setText(text);
    box->paste();
}

void 选择(QComboBox* combo, int index)
{
    while (combo->currentIndex() != index) {
        const int before = combo->currentIndex();
        QTest::keyClick(combo, index > before ? Qt::Key_Down : Qt::Key_Up);
        if (combo->currentIndex() == before) return;  // no item to move to
    }
}

bool 滚动到(QWidget* control)
{
    // Scroll areas inside the window first (a window smaller than its controls), innermost first.
    for (QWidget* p = control->parentWidget(); p; p = p->parentWidget())
        if (auto* scroller = qobject_cast<QScrollArea*>(p)) scroller->ensureWidgetVisible(control, 0, 0);
    QMdiArea* area = 主窗口工作区();
    if (area && area->isAncestorOf(control)) {
        QWidget* view = area->viewport();
        const QRect r(control->mapTo(view, QPoint()), control->size());
        // Moves the bar by what brings [lo, hi) into [0, room), its start first.
        const auto fit = [](QScrollBar* bar, int lo, int hi, int room) {
            int shift = hi > room ? hi - room : 0;
            if (lo - shift < 0) shift = lo;
            bar->setValue(bar->value() + shift);
        };
        fit(area->horizontalScrollBar(), r.left(), r.right() + 1, view->width());
        fit(area->verticalScrollBar(), r.top(), r.bottom() + 1, view->height());
    }
    QApplication::processEvents();
    return control->isVisible() && 可见区域(control) == control->rect();
}
