/*
 * Checks which addresses and files are handed on to be opened, and how file dialog filters are
 * translated. The opening tests install a callback that records each URL and reports success, and
 * remove it again at the end because it outlives the test.
 */
#include "platform/Browser.h"
#include "platform/FileDialog.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(BrowserTest, OnlyAbsoluteWebAddressesReachTheOpener)
{
    QStringList opened;
    设置网页响应([&](const QUrl& url) {
        opened << url.toString();
        return true;
    });
    // The flag is both the expected result and whether the opener is called at all. Surrounding
    // blanks and a capitalised scheme pass, while http and https without a host do not.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.com/a?b=1", true}, {" HTTP://example.com ", true}, {"http://", false},
        {"https:relative", false},           {"ftp://example.com", false},  {"file:///etc/passwd", false},
        {"mailto:a@example.com", false},     {"javascript:alert(1)", false}, {"example.com", false},
        {"", false},                         {"cmd /c calc", false},
    };
    for (const auto& [address, ok] : cases) {
        opened.clear();
        EXPECT_EQ(打开网页(address), ok) << address;
        EXPECT_EQ(opened.size(), ok ? 1 : 0) << address;
    }
    // The callback refers to the local list, so it must not stay installed after the test returns.
    设置网页响应(nullptr);
}

TEST(BrowserTest, AFileOpensThroughItsLocalAddressAndAMissingOneNot)
{
    QTemporaryDir dir;
    // The blank and the Chinese characters show that the path survives the trip through a URL
    // unchanged.
    const QString path = dir.filePath(QStringLiteral("清单 1.xlsx"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    QList<QUrl> opened;
    设置网页响应([&](const QUrl& url) {
        opened << url;
        return true;
    });
    EXPECT_TRUE(打开文件(path));
    EXPECT_FALSE(打开文件(dir.filePath(QStringLiteral("没有.xlsx"))));
    EXPECT_FALSE(打开文件(dir.path())) << "a folder is not a file";
    设置网页响应(nullptr);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].isLocalFile());
    EXPECT_EQ(opened[0].toLocalFile(), path);
}

TEST(FileDialogTest, FiltersTakeQtsForm)
{
    // Input alternates description and pattern, split by "|". Semicolons between patterns become
    // blanks, and a last description without a pattern is dropped.
    const std::pair<const char*, const char*> cases[] = {
        {"Excel Flie *.xls|*.xls|All flie *.*|*.*", "Excel Flie *.xls (*.xls);;All flie *.* (*.*)"},
        {"表格|*.xls;*.xlsx", "表格 (*.xls *.xlsx)"},
        {"图片|*.bmp|孤立的说明", "图片 (*.bmp)"},
        {"", ""},
    };
    for (const auto& [vb, qt] : cases) EXPECT_EQ(Qt文件筛选(QString::fromUtf8(vb)), QString::fromUtf8(qt)) << vb;
}
