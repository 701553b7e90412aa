#include "app/Startup.h"

#include "app/frmLogin.h"
#include "common/Connection.h"
#include "platform/Program.h"

#include <QApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QString 程序版本()
{
    return QStringLiteral("%1.%2.%3").arg(VELMORA_VERSION_MAJOR).arg(VELMORA_VERSION_MINOR).arg(VELMORA_VERSION_PATCH);
}

void 设置程序信息()
{
    QCoreApplication::setApplicationName(QStringLiteral("velmora"));
    QCoreApplication::setApplicationVersion(程序版本());
}

QIcon 程序图标() { return QIcon(QStringLiteral(":/pictures/Velmora.png")); }

namespace {
// The texts of Qt's own file dialog that Debian's Chinese translation of Qt 6 lacks: the kind of
// an entry in the file list.
class 补充译文 : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* = nullptr, int = -1) const override
    {
        static const QHash<QByteArray, QString> kinds = {
            {"Folder", QStringLiteral("文件夹")}, {"Drive", QStringLiteral("驱动器")}, {"File", QStringLiteral("文件")},
            {"Shortcut", QStringLiteral("快捷方式")}, {"Unknown", QStringLiteral("未知")},
        };
        return qstrcmp(context, "QAbstractFileIconProvider") == 0 ? kinds.value(sourceText) : QString();
    }
};
}  // namespace

void 准备界面()
{
    // Widgets made from now on (calendars, Qt's dialogs) read dates, numbers and sizes in Chinese
    // whatever the system's language. What the program stores is never formatted by a locale.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    // Debian's qt6-translations-l10n; without it Qt's texts stay English.
    static QTranslator qt;
    if (qt.isEmpty() && qt.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                                QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qt);
    static 补充译文 extra;
    static const bool extraInstalled = QCoreApplication::installTranslator(&extra);
    Q_UNUSED(extraInstalled);
    QApplication::setWindowIcon(程序图标());
}

void 开始登录(const QString& 启动参数串)
{
    frmLogin::启动参数串 = 启动参数串;
    窗体<frmLogin>();
    if (窗体已加载<frmLogin>()) 窗体<frmLogin>().show();
}

void 退出程序()
{
    关闭数据库连接();
    结束程序();
}
