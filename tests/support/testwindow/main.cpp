// A small window that the screen-input tests drive on X11 as they would drive the tax-control
// program: text boxes, a multi-line box and a list at the places TestWindowLayout.h gives, under
// the title in VELMORA_TEST_WINDOW_TITLE. Everything it receives is appended to the file named by
// VELMORA_TEST_WINDOW_REPORT (standard output without one), a line each, fields separated by tabs:
//   pid <pid>              geometry <control> <x> <y> <w> <h>    row <n> <x> <y> <w> <h>
//   ready                  focus <control>                       text <control> <text>
//   selection <control> <text>   enter <control>   click <control> <x> <y>   doubleclick ...
//   current <row>          cleared                               copy <control> <text copied>
// Screen coordinates throughout; texts as 报告转义 writes them.
#include "tests/support/testwindow/TestWindowLayout.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <unistd.h>

using namespace 测试窗口布局;

namespace {
QFile 报告;

void 报(const QStringList& fields)
{
    const QByteArray line = fields.join('\t').toUtf8() + '\n';
    if (报告.isOpen()) {
        报告.write(line);
        报告.flush();
    } else {
        std::fwrite(line.constData(), 1, std::size_t(line.size()), stdout);
        std::fflush(stdout);
    }
}

QString 矩形(const QRect& r)
{
    return QStringLiteral("%1\t%2\t%3\t%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The control a widget belongs to (a list's viewport belongs to the list).
QString 控件名(QObject* o)
{
    for (; o; o = o->parent())
        if (o->isWidgetType() && !o->objectName().isEmpty() && !o->objectName().startsWith(QLatin1String("qt_")))
            return o->objectName();
    return QString();
}

class 鼠标记录 : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // A copy key in a box: what it copies, reported once the copy is done.
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->matches(QKeySequence::Copy)) {
            QString copied;
            if (auto* box = qobject_cast<QLineEdit*>(o)) copied = box->selectedText();
            else if (auto* edit = qobject_cast<QPlainTextEdit*>(o))
                copied = edit->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
            else return false;
            QTimer::singleShot(0, [name = 控件名(o), copied] { 报({QStringLiteral("copy"), name, 报告转义(copied)}); });
        }
        if ((e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) && o->isWidgetType()) {
            const auto* m = static_cast<QMouseEvent*>(e);
            const QPoint at = m->globalPosition().toPoint();
            报({e->type() == QEvent::MouseButtonPress ? QStringLiteral("click") : QStringLiteral("doubleclick"), 控件名(o),
                QString::number(at.x()), QString::number(at.y())});
        }
        return false;
    }
};

QWidget* 放置(QWidget* parent, QWidget* w, const 控件位置& p, const QString& label = QString())
{
    w->setParent(parent);
    w->setObjectName(QString::fromUtf8(p.名称));
    w->setGeometry(p.x, p.y, p.w, p.h);
    if (!label.isEmpty()) {
        auto* l = new QLabel(label, parent);
        l->setGeometry(10, p.y, p.x - 16, p.h);
    }
    return w;
}
}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    const QString reportPath = qEnvironmentVariable("VELMORA_TEST_WINDOW_REPORT");
    if (!reportPath.isEmpty()) {
        报告.setFileName(reportPath);
        if (!报告.open(QIODevice::WriteOnly | QIODevice::Append)) return 2;
    }
    报({QStringLiteral("pid"), QString::number(getpid())});

    QWidget window;
    window.setObjectName(QStringLiteral("窗口"));
    const QString title = qEnvironmentVariable("VELMORA_TEST_WINDOW_TITLE", QStringLiteral("税控测试窗口"));
    window.setWindowTitle(title);
    window.setFixedSize(窗口宽, 窗口高);
    window.move(窗口左, 窗口上);

    for (const 控件位置& p : 文本框) {
        auto* box = static_cast<QLineEdit*>(放置(&window, new QLineEdit, p, QString::fromUtf8(p.名称)));
        const QString name = box->objectName();
        QObject::connect(box, &QLineEdit::textChanged, [name](const QString& t) { 报({QStringLiteral("text"), name, 报告转义(t)}); });
        QObject::connect(box, &QLineEdit::returnPressed, [name] { 报({QStringLiteral("enter"), name}); });
        QObject::connect(box, &QLineEdit::selectionChanged, [box, name] {
            if (box->hasSelectedText()) 报({QStringLiteral("selection"), name, 报告转义(box->selectedText())});
        });
    }
    const QString number = qEnvironmentVariable("VELMORA_TEST_WINDOW_NUMBER", QStringLiteral("00001234"));
    window.findChild<QLineEdit*>(QString::fromUtf8(号码.名称))->setText(number);

    auto* lines = static_cast<QPlainTextEdit*>(放置(&window, new QPlainTextEdit(number + '\n'), 多行, QStringLiteral("多行")));
    QObject::connect(lines, &QPlainTextEdit::selectionChanged, [lines] {
        const QString s = lines->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        if (!s.isEmpty()) 报({QStringLiteral("selection"), lines->objectName(), 报告转义(s)});
    });

    auto* list = static_cast<QListWidget*>(放置(&window, new QListWidget, 列表, QStringLiteral("列表")));
    list->setUniformItemSizes(true);
    for (int i = 0; i < 列表行数; ++i) {
        auto* item = new QListWidgetItem(QStringLiteral("项目%1").arg(i + 1), list);
        item->setSizeHint(QSize(列表.w - 8, 行高));
    }
    QObject::connect(list, &QListWidget::currentRowChanged, [](int row) { 报({QStringLiteral("current"), QString::number(row)}); });

    auto* clear = static_cast<QPushButton*>(放置(&window, new QPushButton(QStringLiteral("清空")), 清空));
    QObject::connect(clear, &QPushButton::clicked, [&window] {
        for (QLineEdit* box : window.findChildren<QLineEdit*>()) box->clear();
        报({QStringLiteral("cleared")});
    });

    QObject::connect(&app, &QApplication::focusChanged, [](QWidget*, QWidget* now) {
        if (now) 报({QStringLiteral("focus"), 控件名(now)});
    });
    鼠标记录 mouse;
    app.installEventFilter(&mouse);

    window.show();
    window.raise();
    window.activateWindow();

    // Once the window shows, where each control and each list row stands on the screen.
    QTimer ready;
    QObject::connect(&ready, &QTimer::timeout, [&] {
        if (!window.windowHandle() || !window.windowHandle()->isExposed()) return;
        ready.stop();
        for (QWidget* w : window.findChildren<QWidget*>()) {
            if (w->objectName().isEmpty() || w->parentWidget() != &window) continue;
            报({QStringLiteral("geometry"), w->objectName(), 矩形(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()))});
        }
        for (int i = 0; i < list->count(); ++i) {
            const QRect r = list->visualItemRect(list->item(i));
            报({QStringLiteral("row"), QString::number(i), 矩形(QRect(list->viewport()->mapToGlobal(r.topLeft()), r.size()))});
        }
        报({QStringLiteral("ready")});
    });
    ready.start(20);
    return app.exec();
}
