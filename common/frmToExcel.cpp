/*
 * Copies the marked columns of a caller's grid into one worksheet of an .xlsx workbook. Config
 * fills the two rows of Grid1 with headers and marks, clicks change the marks, and 确定 runs
 * To_Execl, which settles the file name and hands over to 写工作簿. There each workbook call that can
 * report an error goes through 必须, which throws, and To_Execl turns the exception into 错误描述.
 * Config has to run before an export, since both the source grid and the marks come from it.
 */
#include "common/frmToExcel.h"

#include "common/Layout.h"
#include "platform/Browser.h"
#include "platform/Clock.h"
#include "platform/FileDialog.h"
#include "platform/MsgBox.h"
#include "platform/Program.h"
#include "platform/Workbook.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace {
const QString 勾 = QStringLiteral("√");
const QString 金额格式 = QStringLiteral("0.00_ ");
const QString 文件筛选 = QStringLiteral("Excel Flie *.xlsx|*.xlsx|All flie *.*|*.*");
// 26 one-letter names plus 5 × 26 two-letter ones, A to EZ.
constexpr int 列名上限 = 156;  // RangeNom names columns 0 .. 155

// Carries a failure's text from 写工作簿 up to To_Execl, the one place that catches it.
struct 导出失败 {
    QString 描述;
};

void 必须(const 工作簿结果& r)
{
    if (!r) throw 导出失败{r.错误};
}

// The writer makes .xlsx workbooks: a new name given without an extension gets that one, and a
// name of the old binary kind (".xls") is written as ".xlsx" beside it.
QString 工作簿文件名(const QString& path)
{
    const QFileInfo info(path);
    if (info.fileName().isEmpty()) return path;
    if (info.suffix().compare(QStringLiteral("xls"), Qt::CaseInsensitive) == 0) return path.chopped(3) + QStringLiteral("xlsx");
    // An existing file without an extension keeps its name, so that very file is opened instead of
    // a new one being made beside it.
    return !info.suffix().isEmpty() || info.exists() ? path : path + QStringLiteral(".xlsx");
}

// Two cell values are the same when both are empty, or of one kind and equal.
bool 同值(const QVariant& a, const QVariant& b)
{
    if (!a.isValid() || !b.isValid()) return a.isValid() == b.isValid();
    return a.typeId() == b.typeId() && a == b;
}
}  // namespace

frmToExcel::frmToExcel() : 窗体基类(false)
{
    // Floats over the main window.
    if (QMdiArea* area = 主窗口工作区()) setParent(area->window(), Qt::Tool);

    Grid1 = new FlexGrid(this);
    Grid1->setObjectName("Grid1");
    Grid1->setRows(2);
    // Room for the two rows and the horizontal scroll bar, which a wide grid needs.
    Grid1->setFixedHeight(Grid1->verticalHeader()->defaultSectionSize() * 2 + Grid1->horizontalScrollBar()->sizeHint().height() + 4);
    for (int i = 0; i < 3; ++i) {
        Text1[i] = new QLineEdit(this);
        Text1[i]->setObjectName(QStringLiteral("Text1(%1)").arg(i));
    }
    Command1 = new QPushButton(this);
    Command1->setObjectName("Command1");
    Command1->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    Check1 = new QCheckBox(QStringLiteral("输出时启动Microsoft Excel程序"), this);
    Check1->setObjectName("Check1");
    Command2 = new QPushButton(QStringLiteral("确定"), this);
    Command2->setObjectName("Command2");
    Command3 = new QPushButton(QStringLiteral("退出"), this);
    Command3->setObjectName("Command3");

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Excel文件路径和名称")), 0, 0);
    fields->addWidget(Text1[0], 0, 1);
    fields->addWidget(Command1, 0, 2);
    fields->addWidget(new QLabel(QStringLiteral("文档标题")), 1, 0);
    fields->addWidget(Text1[1], 1, 1, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("工作表名称")), 2, 0);
    fields->addWidget(Text1[2], 2, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Check1);
    buttons->addStretch();
    buttons->addWidget(Command2);
    buttons->addWidget(Command3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Grid1);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    resize(640, sizeHint().height());

    Grid1->Click = [this] { Grid1_Click(); };
    Grid1->DblClick = [this] { Grid1_DblClick(); };
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
}

void frmToExcel::Form_Load() { 窗体居中(this); }

void frmToExcel::Config(FlexGrid* MGrid, const QString& TableName, const QString& Title)
{
    try {
        Grid = MGrid;
        Grid1->setCols(MGrid->Cols());
        for (int i = 0; i < MGrid->Cols(); ++i) {
            Grid1->setTextMatrix(0, i, MGrid->TextMatrix(0, i));
            Grid1->setFixedAlignment(i, MGrid->FixedAlignment(i));
            // Every column starts out marked; the user takes marks away.
            Grid1->setTextMatrix(1, i, 勾);
        }
        if (MGrid->FixedRows() == 2) {
            for (int i = 0; i < MGrid->Cols(); ++i) {
                const QString second = MGrid->TextMatrix(1, i);
                // Two header rows share one cell here: "金额" above "应收" shows as "金额(应收)", while
                // equal texts are shown once.
                if (second.trimmed() != Grid1->TextMatrix(0, i).trimmed())
                    Grid1->setTextMatrix(0, i, Grid1->TextMatrix(0, i) + '(' + second + ')');
            }
        }
        // Sizing comes before the loop below, so that the zero widths set there stand.
        自动列宽(*Grid1, this);
        // Key columns without a header are neither shown nor exported.
        for (int i = 0; i < Grid1->Cols(); ++i) {
            if (!Grid1->TextMatrix(0, i).isEmpty()) continue;
            Grid1->setColWidth(i, 0);
            Grid1->setTextMatrix(1, i, QString());
        }
        Text1[1]->setText(Title);
        Text1[2]->setText(TableName);
    } catch (const 运行错误& e) {
        MsgBox(号描述文本(e), vbInformation, 程序名);
    }
}

// A click only sets the mark and does not toggle it; clearing takes a double click, so repeated
// clicks on a column leave it marked.
void frmToExcel::Grid1_Click()
{
    const int c = Grid1->Col();
    Grid1->setTextMatrix(1, c, 勾);
    Grid1->setColAlignment(c, flexAlignCenterCenter);
}

void frmToExcel::Grid1_DblClick() { Grid1->setTextMatrix(1, Grid1->Col(), QString()); }

void frmToExcel::Command1_Click()
{
    const auto file = 打开文件对话框({QString(), Qt文件筛选(文件筛选), 程序目录(), QString()});
    if (file) Text1[0]->setText(工作簿文件名(*file));
}

void frmToExcel::Command2_Click()
{
    if (Text1[1]->text().isEmpty() || Text1[2]->text().isEmpty()) {
        MsgBox(QStringLiteral("请输入标题内容"), vbOKOnly);
        return;
    }
    // The window closes only after a successful export; after a failure it stays open with its
    // entries for another try.
    if (To_Execl(Grid, Text1[1]->text(), Text1[2]->text())) Unload();
    // An empty description: To_Execl has told the user already.
    else if (!错误描述.isEmpty()) MsgBox(QStringLiteral("输出到Execl失败: ") + 错误描述, vbInformation);
}

void frmToExcel::Command3_Click() { Unload(); }

// C = 1, J = 4 gives "B4"; C = 27 gives 27 / 26 - 1 = 0 and 27 % 26 = 1, so "AB4". A negative C
// gives an empty text too.
QString frmToExcel::RangeNom(int C, int J)
{
    QString letters;
    if (C >= 0 && C < 26) letters = QChar(u'A' + C);
    else if (C >= 26 && C < 列名上限) letters = QString(QChar(u'A' + C / 26 - 1)) + QChar(u'A' + C % 26);
    else return QString();
    return letters + QString::number(J);
}

// The parameter hides the member Grid. The marks are still read from Grid1, so the grid passed
// must have the columns of the one given to Config.
bool frmToExcel::To_Execl(FlexGrid* Grid, const QString& Caption, const QString& ExName)
{
    错误描述.clear();
    if (Text1[0]->text().isEmpty()) {
        MsgBox(QStringLiteral("请确定输出的文件名"), vbOKOnly, 程序名);
        return false;
    }
    // The member is a QPointer and turns null when the caller's grid is destroyed while this
    // window is open.
    if (!Grid) {
        错误描述 = QStringLiteral("要输出的表格已关闭");
        return false;
    }
    // The settled name goes back into the field because 写工作簿 and the opening step below both read
    // the path from there.
    Text1[0]->setText(工作簿文件名(Text1[0]->text()));
    try {
        写工作簿(*Grid, Caption, ExName);
    } catch (const 导出失败& e) {
        错误描述 = e.描述;
        return false;
    } catch (const 运行错误& e) {
        错误描述 = e.描述.isEmpty() ? QString::number(e.号) : e.描述;
        return false;
    }
    // Failing to open the finished file only shows a message; the export still counts as done.
    if (Check1->isChecked() && !打开文件(Text1[0]->text()))
        MsgBox(QStringLiteral("已输出到") + Text1[0]->text() + QStringLiteral("，但找不到打开它的程序"), vbInformation);
    return true;
}

// The workbook is built in memory and saved once at the end: a failed export leaves the file at
// the path as it was, and no empty workbook where there was none.
void frmToExcel::写工作簿(FlexGrid& grid, const QString& caption, const QString& exName)
{
    const QString path = Text1[0]->text();
    std::unique_ptr<工作簿> book;
    // An existing workbook is opened rather than replaced, so its other worksheets are kept.
    if (!QFileInfo::exists(path)) book = 工作簿::新建();
    else 必须(工作簿::打开(path, book));

    工作表* ws = nullptr;
    必须(book->查找工作表(exName, ws));
    // ws is still null when the workbook has no sheet of that name, and the new sheet then takes
    // its place.
    if (!ws) 必须(book->添加工作表(exName, ws));
    book->显示首个窗口();
    ws->显示();
    // The workbook opens on the exported sheet, whichever sheet it opened on before.
    必须(book->设为活动工作表(*ws));

    // The whole used block from A1, wherever the used cells begin.
    const 单元格区域 used = ws->已用区域();
    if (!used.为空()) 必须(ws->清除({1, 1, used.末行, used.末列}));

    必须(ws->写入(1, 1, caption));
    必须(ws->写入(2, 1, Tag));
    必须(ws->写入(3, 1, QStringLiteral("打印日期：") + 今天().toString(QStringLiteral("yyyy年MM月dd日"))));

    // Source column numbers in output order: marks on columns 0, 2 and 3 fill sheet columns 1, 2
    // and 3.
    QList<int> marked;
    for (int j = 0; j < grid.Cols(); ++j)
        if (!Grid1->TextMatrix(1, j).isEmpty()) marked.append(j);
    const int n = int(marked.size());

    for (int c = 0; c < n; ++c) 必须(ws->设置列宽(c + 1, grid.ColWidth(marked[c]) / 100.0));

    // A column RangeNom cannot name fails the export before any cell is written.
    if (grid.Rows() > 0 && n > 列名上限) throw 导出失败{QStringLiteral("输出的列超过 %1 列").arg(列名上限)};
    QStringList formats;
    // Alignments below flexAlignRightTop are written as text, the right-aligned ones and those
    // after them as amounts with two decimals.
    for (int j : marked) formats.append(grid.ColAlignment(j) < flexAlignRightTop ? 文本格式 : 金额格式);
    for (int i = 0; i < grid.Rows(); ++i) {
        for (int c = 0; c < n; ++c) {
            // Grid row 0 lands in sheet row 4, below the title, the subtitle and the date, so the
            // grid's header rows are written like data rows.
            必须(ws->设置数字格式(i + 4, c + 1, formats[c]));
            必须(ws->写入(i + 4, c + 1, grid.TextMatrix(i, marked[c])));
        }
    }

    // Has to precede the merge, whose range would otherwise end at column 0. What was cleared and
    // written so far exists only in memory.
    if (n == 0) throw 导出失败{QStringLiteral("没有要输出的列")};
    for (int r = 1; r <= 3; ++r) 必须(ws->合并({r, 1, r, n}));

    必须(ws->设置行水平对齐(1, 水平对齐::居中));
    必须(ws->设置行水平对齐(2, 水平对齐::居中));
    必须(ws->设置行水平对齐(3, 水平对齐::靠右));
    必须(ws->设置行水平对齐(4, 水平对齐::居中));
    for (int r = 1; r <= 4; ++r) 必须(ws->设置行垂直对齐(r, 垂直对齐::居中));

    // Ten grid rows fill sheet rows 4 to 13, hence Rows() + 3 as the last row.
    const 单元格区域 block{4, 1, grid.Rows() + 3, n};
    必须(ws->设置边框(block));
    必须(ws->设置行字号(1, 18));
    必须(ws->设置行字号(2, 12));
    必须(ws->设置行字号(3, 10));
    必须(ws->设置字号(block, 10.5));

    // Two header rows: equal neighbours in row 4 merge across; a column whose two header cells
    // are equal merges down. Only the first cell of a merge keeps its value.
    if (grid.FixedRows() == 2) {
        // Reads the cells back from the sheet, so the comparison sees the values as stored there.
        const auto 值 = [ws](int r, int c) {
            QVariant v;
            必须(ws->值(r, c, v));
            return v;
        };
        for (int i = 1; i <= n;) {
            // e ends up at the last column of the run equal to column i. Headers A, A, B give a
            // merge of columns 1 and 2, then i = 3.
            int e = i;
            while (e < n && 同值(值(4, e + 1), 值(4, i))) ++e;
            if (e > i) {
                // The others are emptied only after the whole run is found, as the search compares
                // their values.
                for (int k = i + 1; k <= e; ++k) 必须(ws->写入(4, k, QString()));
                必须(ws->合并({4, i, 4, e}));
                i = e + 1;
                continue;
            }
            if (同值(值(5, i), 值(4, i))) {
                // Reached only by a column that was not merged across, so no cell falls into two
                // merges.
                必须(ws->写入(5, i, QString()));
                必须(ws->合并({4, i, 5, i}));
            }
            ++i;
        }
    }

    必须(book->保存(path));
}
