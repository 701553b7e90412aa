#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

namespace {
// Tests never write in the user's home: HOME and the XDG folders point into a temporary folder
// that goes when the tests end.
bool 使用临时主目录(const QTemporaryDir& home)
{
    if (!home.isValid()) return false;
    const std::pair<const char*, const char*> folders[] = {
        {"HOME", ""},
        {"XDG_CONFIG_HOME", ".config"},
        {"XDG_DATA_HOME", ".local/share"},
        {"XDG_STATE_HOME", ".local/state"},
        {"XDG_CACHE_HOME", ".cache"},
        {"XDG_RUNTIME_DIR", "runtime"},
    };
    for (const auto& [name, sub] : folders) {
        const QString path = QDir(home.path()).filePath(QString::fromLatin1(sub));
        if (!QDir().mkpath(path)) return false;
        qputenv(name, QFile::encodeName(path));
    }
    // Qt accepts a runtime folder only when it is private to the user.
    return QFile::setPermissions(home.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir home(QDir::tempPath() + QStringLiteral("/velmora-test-home-XXXXXX"));
    if (!使用临时主目录(home)) {
        std::fprintf(stderr, "cannot make a temporary home folder for the tests\n");
        return 1;
    }
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmora-tests"));
    // The locale the program sets at start-up, so that what the tests find stored and shown is
    // what the program stores and shows.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
