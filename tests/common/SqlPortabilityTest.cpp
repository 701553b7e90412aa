// SQL Server cannot run here: every SQL text in the sources is checked for what one of the two
// engines lacks. What differs between them belongs to the engine object alone.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
struct 发现 {
    QString 位置;  // file:line
    QString 原因;
};

// A backslash takes the next character with it, so an escaped quote does not end the literal. A
// match never crosses a line end.
const QRegularExpression 字符串字面量(QStringLiteral(R"("(?:[^"\\\n]|\\.)*")"));
// A literal that reads as SQL: a bracketed name or a statement word.
const QRegularExpression 像SQL(QStringLiteral(R"(\[[^\]]+\]|\b(SELECT|INSERT|UPDATE|DELETE|FROM|WHERE|JOIN|VALUES|ORDER BY|GROUP BY)\b)"));

struct 规则 {
    const char* 原因;
    QRegularExpression 模式;
};
// The patterns are tried on literals only, so the C++ operator || is not reported. Several ask for
// the opening bracket or a digit as well: LEFT JOIN passes while LEFT( is reported, and IS NULL
// passes while ISNULL( does not.
const 规则 规则表[] = {
    {"TOP", QRegularExpression(QStringLiteral(R"(\bTOP\s*\(?\s*\d)"), QRegularExpression::CaseInsensitiveOption)},
    {"LIMIT", QRegularExpression(QStringLiteral(R"(\bLIMIT\b)"), QRegularExpression::CaseInsensitiveOption)},
    {"|| on text", QRegularExpression(QStringLiteral(R"(\|\|)"))},
    {"GETDATE", QRegularExpression(QStringLiteral(R"(\bGETDATE\b)"), QRegularExpression::CaseInsensitiveOption)},
    {"NOW()", QRegularExpression(QStringLiteral(R"(\bNOW\s*\()"), QRegularExpression::CaseInsensitiveOption)},
    {"strftime", QRegularExpression(QStringLiteral(R"(\bstrftime\b)"), QRegularExpression::CaseInsensitiveOption)},
    {"datetime(", QRegularExpression(QStringLiteral(R"(\b(datetime|date|time|julianday)\s*\()"), QRegularExpression::CaseInsensitiveOption)},
    {"IFNULL", QRegularExpression(QStringLiteral(R"(\bIFNULL\b)"), QRegularExpression::CaseInsensitiveOption)},
    {"ISNULL(", QRegularExpression(QStringLiteral(R"(\bISNULL\s*\()"), QRegularExpression::CaseInsensitiveOption)},
    {"LEFT(/RIGHT(", QRegularExpression(QStringLiteral(R"(\b(LEFT|RIGHT)\s*\()"), QRegularExpression::CaseInsensitiveOption)},
    {"SUBSTR(", QRegularExpression(QStringLiteral(R"(\bSUBSTR\s*\()"), QRegularExpression::CaseInsensitiveOption)},
    {"CONVERT(", QRegularExpression(QStringLiteral(R"(\bCONVERT\s*\()"), QRegularExpression::CaseInsensitiveOption)},
    {"date arithmetic", QRegularExpression(QStringLiteral(R"(\b(DATEADD|DATEDIFF|DATEPART|DATE_ADD|INTERVAL)\b)"), QRegularExpression::CaseInsensitiveOption)},
};

// Goes line by line, takes each string literal, keeps those that read as SQL and tries every rule
// on them. A literal that breaks two rules gives two findings; one that repeats the same phrase
// gives one per rule.
QList<发现> 检查源码(const QString& text, const QString& file)
{
    QList<发现> out;
    const QStringList lines = text.split('\n');
    for (int n = 0; n < lines.size(); ++n) {
        QString line = lines[n];
        // Lines that are wholly a comment may name engine phrases freely.
        if (line.trimmed().startsWith(QLatin1String("//"))) continue;
        for (auto it = 字符串字面量.globalMatch(line); it.hasNext();) {
            const QString literal = it.next().captured(0);
            // Text shown to the user may contain a word such as limit or top; without a bracketed
            // name or an upper case statement word it is left alone.
            if (!像SQL.match(literal).hasMatch()) continue;
            for (const 规则& r : 规则表)
                if (r.模式.match(literal).hasMatch())
                    out.append({QStringLiteral("%1:%2").arg(file).arg(n + 1), QString::fromUtf8(r.原因)});
        }
    }
    return out;
}

QString 列出(const QList<发现>& found)
{
    QString s;
    for (const 发现& f : found) s += f.位置 + QStringLiteral(": ") + f.原因 + '\n';
    return s;
}
}  // namespace

TEST(SqlPortabilityTest, APlantedEngineOnlyPhraseIsNamedWithFileAndLine)
{
    const QString source = QStringLiteral(
        "void f()\n"
        "{\n"
        "    读取值(QStringLiteral(\"SELECT [ID] FROM [车库名] ORDER BY [ID] LIMIT 1\"));\n"
        "    执行(\"UPDATE [车库名] SET [说明] = [说明] || 'x'\");\n"
        "    MsgBox(QStringLiteral(\"请稍候\"));\n"
        "}\n");
    const auto found = 检查源码(source, "facility/X.cpp");
    // A fatal check, because the lines below index into the list and would run past its end if
    // fewer were found.
    ASSERT_EQ(found.size(), 2) << 列出(found).toStdString();
    EXPECT_EQ(found[0].位置, "facility/X.cpp:3");
    EXPECT_EQ(found[0].原因, "LIMIT");
    EXPECT_EQ(found[1].位置, "facility/X.cpp:4");
    EXPECT_EQ(found[1].原因, "|| on text");
}

TEST(SqlPortabilityTest, NoSourceOutsideTheEngineUsesWhatOneEngineLacks)
{
    // The macro must hold the source directory as a string literal, without a slash at the end:
    // the relative path below is cut at its length plus one.
    const QString root = QStringLiteral(VELMORA_SOURCE_DIR);
    QList<发现> found;
    int files = 0;
    for (QDirIterator it(root, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        const QString relative = path.mid(root.size() + 1);
        // The prefix build has no slash, so a directory such as build-debug is skipped too. The
        // tests must be left out because this file itself contains the forbidden phrases, and
        // common/Engine.cpp is where the differences between the engines belong.
        if (relative.startsWith("build") || relative.startsWith("tests/") || relative.startsWith("bench/") ||
            relative == "common/Engine.cpp")
            continue;
        QFile f(path);
        // A file that cannot be opened stops the test, since skipping it would let its SQL go
        // unchecked.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        found += 检查源码(QString::fromUtf8(f.readAll()), relative);
        ++files;
    }
    // A wrong root would find no files and so no faults; the count keeps such an empty run from
    // passing.
    EXPECT_GT(files, 20);
    EXPECT_TRUE(found.isEmpty()) << 列出(found).toStdString();
}
