/*
 * Pins down byte-level results of the Base64 and GBK conversions, mainly for damaged input.
 * Decoding goes on past bad input and marks it in place, whereas encoding to GBK refuses the whole
 * text and reports the character at fault. Expected GBK bytes come from Qt's own encoder, so the
 * two conversions are not merely checked against each other.
 */
#include "common/Encoding.h"
#include "tests/support/QtPrinters.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

TEST(Base64解码测试, DecodesStandardBase64WithOrWithoutPadding)
{
    // Leftover bits that do not fill a byte are dropped: "Q" holds six bits and gives nothing,
    // "QUI" holds eighteen and gives two bytes. The first "=" ends the data, so what follows it is
    // ignored.
    const std::pair<const char*, QByteArray> cases[] = {
        {"QUJD", "ABC"}, {"QUI=", "AB"}, {"QQ==", "A"}, {"QUI", "AB"}, {"", ""}, {"Q", ""}, {"QUJDRA", "ABCD"},
        {"QUJD=*garbage", "ABC"}, {"=QUJD", ""}, {"//79", QByteArray::fromHex("fffefd")}, {"aGVsbG8=", "hello"},
    };
    for (const auto& [text, bytes] : cases) EXPECT_EQ(Base64解码(QString::fromLatin1(text)), bytes) << text;
}

TEST(Base64解码测试, ACharacterOutsideTheAlphabetCountsAs63InItsPlaceAndSpoilsNothingBeforeIt)
{
    // In "QU JD" the values are 16 20 63 9 3. The first four give 41 4f c9, and the last, alone in
    // its group, gives no byte.
    const std::pair<QString, QByteArray> cases[] = {
        // "\r\nRE" is the group 63 63 17 4; "VG" is 21 6 with two zeros.
        {QStringLiteral("QUJD\r\nREVG"), QByteArray::fromHex("414243fff44454")},
        {QStringLiteral("QU JD"), QByteArray::fromHex("414fc9")},
        // An entity left at the end of the data adds wrong bytes after the right ones.
        {QStringLiteral("QUJD&#13;"), QByteArray::fromHex("414243fffd77")},
        {QStringLiteral("QUJ发"), QByteArray::fromHex("41427f")},
        {QStringLiteral("QU*D"), QByteArray::fromHex("414fc3")},
    };
    for (const auto& [text, bytes] : cases) EXPECT_EQ(Base64解码(text).toHex(), bytes.toHex()) << text.toStdString();
}

TEST(字节转字符串测试, ReadsAsciiAndGbkPairs)
{
    EXPECT_EQ(字节转字符串("FP_DM=0123 <a/>"), QStringLiteral("FP_DM=0123 <a/>"));
    QStringEncoder gbk("GBK");
    ASSERT_TRUE(gbk.isValid());
    const QString text = QStringLiteral("<FP_HM>发票号码12345678</FP_HM>停车费");
    EXPECT_EQ(字节转字符串(gbk.encode(text)), text);
    EXPECT_EQ(字节转字符串(QByteArray("ab\xB7")), QStringLiteral("ab\uFFFD")) << "a lead byte at the end";
    EXPECT_EQ(字节转字符串(QByteArray("\xFF\xFF" "a")), QStringLiteral("\uFFFDa")) << "no GBK character";
}

TEST(字节转字符串测试, APairOutsideGbkIsAReplacementCharacterWhereverItStands)
{
    // A bad pair is consumed as two bytes and yields one U+FFFD. With 81 30 B7 A2, 81 30 is
    // replaced and B7 A2 still reads as 发.
    const std::pair<QByteArray, QString> cases[] = {
        {"\xFF\xFE", QStringLiteral("\uFFFD")},        // no lead byte
        {"\xFF\xFE\xB7\xA2", QStringLiteral("\uFFFD发")},
        {"\x80\x41", QStringLiteral("\uFFFD")},
        {"\xA1\x7F" "a", QStringLiteral("\uFFFDa")},   // no trail byte
        {"\x81\x30\xB7\xA2", QStringLiteral("\uFFFD发")},
        {"\xB7\xA2\xFF\xFE\xB7\xA2", QStringLiteral("发\uFFFD发")},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(字节转字符串(bytes), text) << bytes.toHex().constData();

    QStringEncoder gbk("GBK");
    const QString line = QStringLiteral("<FP_HM>发票号码</FP_HM>");
    const QByteArray one = gbk.encode(line);
    EXPECT_EQ(字节转字符串(one + "\xFF\xFE" + one), line + QChar(0xFFFD) + line) << "a bad pair spoils nothing after it";
}

TEST(字符串转字节测试, WritesGbkThatReadsBackAndRefusesACharacterGbkCannotHold)
{
    const QString text = QStringLiteral("D:\\发票接口\\导出 a,b");
    const auto bytes = 字符串转字节(text);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, QStringEncoder("GBK").encode(text));
    EXPECT_EQ(字节转字符串(*bytes), text);
    EXPECT_EQ(字符串转字节(QStringLiteral("?")), QByteArray("?"));
    for (const QString& bad : {QStringLiteral("导出😀"), QStringLiteral("a\u0E01b"), QStringLiteral("\uAC00")}) {
        QString which;
        EXPECT_FALSE(字符串转字节(bad, &which).has_value()) << bad.toStdString();
        // An empty string is contained in any text, so without this check the next one could pass
        // with no character reported.
        EXPECT_FALSE(which.isEmpty());
        EXPECT_TRUE(bad.contains(which)) << which.toStdString();
        EXPECT_TRUE(GBK无法编码文本(which).contains(which));
    }
}
