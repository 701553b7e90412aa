#include "platform/Browser.h"

#include <QStringList>
#include <gtest/gtest.h>

TEST(BrowserTest, OnlyAbsoluteWebAddressesReachTheOpener)
{
    QStringList opened;
    设置网页响应([&](const QUrl& url) {
        opened << url.toString();
        return true;
    });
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
    设置网页响应(nullptr);
}
