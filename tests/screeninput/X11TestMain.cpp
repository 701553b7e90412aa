// The X11 tests run on an X server of their own: a private Xvfb on a display number it picks
// itself (-displayfd), reached with a fresh cookie, stopped when the tests end (and with this
// process, should it die first). The tests run on Qt's xcb platform whatever QT_QPA_PLATFORM
// says, and so does every program they start.
#include "tests/support/TempHome.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
constexpr int 启动时限毫秒 = 10000;

// An authority file entry that fits every host: family, address, display number, protocol, cookie.
QByteArray 授权条目(const QByteArray& display, const QByteArray& cookie)
{
    QByteArray out;
    // Each field goes out as a two-byte length, high byte first, then its bytes: a 16-byte cookie
    // is written as 0, 16 and the cookie.
    auto 写 = [&out](const QByteArray& field) {
        out.append(char(field.size() >> 8)).append(char(field.size() & 0xff)).append(field);
    };
    out.append(char(0xff)).append(char(0xff));  // FamilyWild
    写(QByteArray());
    写(display);
    写(QByteArrayLiteral("MIT-MAGIC-COOKIE-1"));
    写(cookie);
    return out;
}

bool 写文件(const QString& path, const QByteArray& data)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // The mode is narrowed while the file is still empty, so the cookie is not written under wider
    // default permissions.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return f.write(data) == data.size();
}

// Owns the Xvfb child process. pid_ is positive only while there is a child to end, and the
// destructor ends it, so an error return after the fork leaves no server running.
class 私有显示 {
public:
    // Starts Xvfb and points DISPLAY and XAUTHORITY at it; an empty text, or what went wrong.
    QString 启动(const QTemporaryDir& dir)
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return QStringLiteral("Xvfb is not installed; the X11 tests run on a private Xvfb (scripts/setup installs the "
                                  "package xvfb)");
        QByteArray cookie(16, '\0');
        for (char& c : cookie) c = char(QRandomGenerator::system()->bounded(256));
        // The server takes every cookie of its file whatever display the entry names.
        const QString serverAuth = dir.filePath(QStringLiteral("server.auth"));
        if (!写文件(serverAuth, 授权条目("0", cookie))) return QStringLiteral("cannot write the X server's authority file");

        int fds[2];
        // Both ends close on exec; the child lifts the flag from the write end alone, so that is
        // the one end Xvfb inherits.
        if (pipe2(fds, O_CLOEXEC) != 0) return QStringLiteral("cannot make a pipe for Xvfb");
        const QByteArray program = QFile::encodeName(xvfb);
        const QByteArray fd = QByteArray::number(fds[1]);
        const QByteArray auth = QFile::encodeName(serverAuth);
        const QByteArray log = QFile::encodeName(dir.filePath(QStringLiteral("xvfb.log")));
        pid_ = fork();
        if (pid_ < 0) return QStringLiteral("cannot start Xvfb: ") + QString::fromLocal8Bit(std::strerror(errno));
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            fcntl(fds[1], F_SETFD, 0);
            const int out = open(log.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (out >= 0) {
                dup2(out, 1);
                dup2(out, 2);
            }
            execl(program.constData(), "Xvfb", "-displayfd", fd.constData(), "-auth", auth.constData(), "-screen", "0",
                  "1280x1024x24", "-nolisten", "tcp", static_cast<char*>(nullptr));
            // _exit skips the exit handlers and stdio buffers copied from the parent, which are
            // the parent's to run and flush.
            _exit(127);
        }
        // If the parent kept the write end open, an Xvfb that died early would not show as end of
        // file and the loop below would wait out its full time.
        close(fds[1]);
        QByteArray number;
        QElapsedTimer clock;
        clock.start();
        while (!number.endsWith('\n')) {
            // The limit covers the whole loop, not each read: after 4000 ms the next poll waits at
            // most 6000 ms.
            const qint64 left = 启动时限毫秒 - clock.elapsed();
            pollfd p{fds[0], POLLIN, 0};
            if (left <= 0 || poll(&p, 1, int(left)) <= 0) break;
            char buffer[32];
            const ssize_t n = read(fds[0], buffer, sizeof buffer);
            if (n <= 0) break;
            number.append(buffer, n);
        }
        close(fds[0]);
        number = number.trimmed();
        bool ok = false;
        number.toInt(&ok);
        if (!ok) {
            停止();
            QFile logFile(QString::fromLocal8Bit(log));
            logFile.open(QIODevice::ReadOnly);
            return QStringLiteral("Xvfb did not start within %1 s: %2")
                .arg(启动时限毫秒 / 1000)
                .arg(QString::fromLocal8Bit(logFile.readAll()).trimmed());
        }
        // Clients look their cookie up by display number, so this entry needs the number just
        // read, not the fixed one in the server's file.
        const QString clientAuth = dir.filePath(QStringLiteral("client.auth"));
        if (!写文件(clientAuth, 授权条目(number, cookie))) return QStringLiteral("cannot write the X authority file");
        qputenv("DISPLAY", ':' + number);
        qputenv("XAUTHORITY", QFile::encodeName(clientAuth));
        return QString();
    }

    void 停止()
    {
        // Lets a second call do nothing: main stops the server itself and the destructor calls
        // this again.
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        // Gives the server up to 100 waits of 50 ms, about 5 s, to end by itself before it is
        // killed and reaped.
        for (int i = 0; i < 100; ++i) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                return;
            }
            usleep(50000);
        }
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    ~私有显示() { 停止(); }

private:
    pid_t pid_ = -1;
};
}  // namespace

int main(int argc, char** argv)
{
    // Listing the tests needs neither a server nor an application, so it works where Xvfb is not
    // installed.
    bool listing = false;
    for (int i = 1; i < argc; ++i) listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;
    if (listing) {
        ::testing::InitGoogleTest(&argc, argv);
        return RUN_ALL_TESTS();
    }

    // Declared before the display, so it is destroyed after it: the folder with the authority
    // files and the log goes only once the server has stopped.
    const QTemporaryDir home(QDir::tempPath() + QStringLiteral("/velmora-x11-test-XXXXXX"));
    if (!使用临时主目录(home)) {
        std::fprintf(stderr, "cannot make a temporary home folder for the tests\n");
        return 1;
    }
    私有显示 display;
    const QString error = display.启动(home);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    int status = 0;
    {
        // The block destroys the application, and its X connection with it, while the server is
        // still running.
        QApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("velmora-tests"));
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
        ::testing::InitGoogleTest(&argc, argv);
        status = RUN_ALL_TESTS();
    }
    display.停止();
    return status;
}
