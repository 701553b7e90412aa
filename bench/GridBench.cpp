// A list of N rows and G columns in a shown window, filled as the list windows fill their grids
// (painting frozen, a row at a time with its key, each row widening the columns to its texts),
// against a QTableWidget given the same texts and widened by Qt's resizeColumnsToContents, and a
// QTableView over a plain model (for reference); then the columns fitted to every row with
// 自动列宽 against Qt's resizeColumnsToContents. A large fill gives the grid's peak memory, the
// plain model's beside it. The texts are made before the clock starts; every figure ends once the
// window has been laid out and painted. The check: the widths the list was widened to are those of
// shaping every text.
#include "bench/Bench.h"
#include "bench/ListData.h"
#include "common/Layout.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>
#include <stdexcept>

namespace {
using 行表 = QList<QStringList>;

const QString 宽度文件 = QStringLiteral("grid_widths.txt");

行表 列表行(const 基准选项& o, int count)
{
    行表 rows;
    rows.reserve(count);
    for (int r = 1; r <= count; ++r) {
        QStringList cells;
        cells.reserve(o.表格列数);
        for (int c = 0; c < o.表格列数; ++c) cells << 格文本(r, c);
        rows << cells;
    }
    return rows;
}

行表 列表行(const 基准选项& o) { return 列表行(o, o.行数); }

QStringList 标题行(const 基准选项& o)
{
    QStringList headers;
    for (int c = 0; c < o.表格列数; ++c) headers << 列标题(c);
    return headers;
}

// The window a list sits in, shown at a list window's size.
class 窗口 {
public:
    explicit 窗口(QWidget* view)
    {
        auto* layout = new QVBoxLayout(&frm);
        layout->addWidget(view);
        frm.resize(1000, 700);
        frm.show();
        QApplication::processEvents();
    }
    QWidget frm;
};

double 秒(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e9; }

// The header string a list window sets when it loads: alignment marks and the column titles.
FlexGrid* 新列表(const 基准选项& o)
{
    auto* g = new FlexGrid;
    QStringList entries;
    for (int c = 0; c < o.表格列数; ++c) entries << (列(c).金额 ? u'>' : u'<') + 列标题(c);
    g->setFormatString(entries.join(u'|'));
    return g;
}

void 填列表(FlexGrid& g, const QWidget& frm, const 行表& rows)
{
    g.setRedraw(false);
    g.setRows(1);
    qint64 key = 1000;
    for (const QStringList& cells : rows) {
        const int r = g.添加行(cells, ++key);
        加宽列(g, r, &frm);
    }
    g.setRedraw(true);
}

void 核对行数(int rows, int count)
{
    if (rows != count) throw std::runtime_error("the list does not hold every row");
}

void 核对行数(int rows, const 基准选项& o) { 核对行数(rows, o.行数); }

QString 宽度行(const QList<int>& widths)
{
    QStringList out;
    for (int w : widths) out << QString::number(w);
    return out.join(u' ');
}

// Two lines into the run's folder: the grid's widths, then those of shaping every text in the
// window's font (widths only grow from the header string's).
void 写宽度(const FlexGrid& g, QList<int> plain, const QWidget& frm, const 行表& rows, const QString& dir)
{
    QList<int> grid;
    for (int c = 0; c < g.Cols(); ++c) grid << g.ColWidth(c);
    const QFontMetrics fm(frm.font());
    for (const QStringList& cells : rows)
        for (int c = 0; c < cells.size(); ++c) plain[c] = std::max(plain[c], 文本宽度表::测量(fm, cells[c]) + 90);
    QFile f(dir + u'/' + 宽度文件);
    if (!f.open(QIODevice::WriteOnly) || f.write((宽度行(grid) + u'\n' + 宽度行(plain) + u'\n').toUtf8()) < 0)
        throw std::runtime_error("cannot write the widths");
}

QStringList 比较宽度(const 测量环境& e)
{
    QFile f(e.目录 + u'/' + 宽度文件);
    if (!f.open(QIODevice::ReadOnly)) return {"no widths written"};
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    if (lines.size() < 2 || lines[0] != lines[1]) return {"widened " + lines.value(0), "shaping every text " + lines.value(1)};
    return {};
}

double 列表填充(const 测量环境& e, int count, bool writeWidths)
{
    const 行表 rows = 列表行(e.选项, count);
    FlexGrid* g = 新列表(e.选项);
    窗口 w(g);
    QList<int> start;
    for (int c = 0; c < g->Cols(); ++c) start << g->ColWidth(c);
    QElapsedTimer t;
    t.start();
    填列表(*g, w.frm, rows);
    QApplication::processEvents();
    const double s = 秒(t);
    核对行数(g->Rows() - g->FixedRows(), count);
    if (writeWidths) 写宽度(*g, start, w.frm, rows, e.目录);
    return s;
}

QTableWidget* 新表(const 基准选项& o)
{
    auto* t = new QTableWidget;
    t->setColumnCount(o.表格列数);
    t->setHorizontalHeaderLabels(标题行(o));
    return t;
}

void 填表(QTableWidget& table, const 行表& rows)
{
    table.setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c) table.setItem(r, c, new QTableWidgetItem(rows[r][c]));
}

// The texts set, then the columns widened by Qt as it comes.
double 表填充(const 测量环境& e)
{
    const 行表 rows = 列表行(e.选项);
    QTableWidget* table = 新表(e.选项);
    窗口 w(table);
    QElapsedTimer t;
    t.start();
    填表(*table, rows);
    table->resizeColumnsToContents();
    QApplication::processEvents();
    const double s = 秒(t);
    核对行数(table->rowCount(), e.选项);
    return s;
}

class 普通模型 : public QAbstractTableModel {
public:
    普通模型(行表 rows, QStringList headers) : rows_(std::move(rows)), headers_(std::move(headers)) {}
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(rows_.size()); }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(headers_.size()); }
    QVariant data(const QModelIndex& i, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(rows_[i.row()][i.column()]) : QVariant();
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole) return headers_[section];
        return QAbstractTableModel::headerData(section, o, role);
    }

private:
    行表 rows_;
    QStringList headers_;
};

double 视图填充(const 测量环境& e, int count)
{
    行表 rows = 列表行(e.选项, count);
    auto* view = new QTableView;
    窗口 w(view);
    QElapsedTimer t;
    t.start();
    auto* model = new 普通模型(std::move(rows), 标题行(e.选项));
    model->setParent(view);
    view->setModel(model);
    QApplication::processEvents();
    const double s = 秒(t);
    核对行数(model->rowCount({}), count);
    return s;
}

double 列表列宽(const 测量环境& e)
{
    const 行表 rows = 列表行(e.选项);
    FlexGrid* g = 新列表(e.选项);
    窗口 w(g);
    填列表(*g, w.frm, rows);
    QApplication::processEvents();
    QElapsedTimer t;
    t.start();
    自动列宽(*g, &w.frm);
    QApplication::processEvents();
    return 秒(t);
}

// Qt as it comes measures the rows in view and up to 1,000 more; with every row it does the
// work 自动列宽 does.
double 表列宽(const 测量环境& e, bool everyRow)
{
    const 行表 rows = 列表行(e.选项);
    QTableWidget* table = 新表(e.选项);
    if (everyRow) table->horizontalHeader()->setResizeContentsPrecision(-1);
    窗口 w(table);
    填表(*table, rows);
    QApplication::processEvents();
    QElapsedTimer t;
    t.start();
    table->resizeColumnsToContents();
    QApplication::processEvents();
    return 秒(t);
}
}  // namespace

void 登记表格基准(基准表& t)
{
    t.测量表.push_back({"grid", "FlexGrid filled as list windows fill it: 添加行 + 加宽列, painting frozen", true,
                       [](const 测量环境& e) { return 列表填充(e, e.选项.行数, true); }});
    t.测量表.push_back({"qtablewidget", "QTableWidget: setRowCount, setItem per cell, resizeColumnsToContents as it comes", true,
                       表填充});
    t.测量表.push_back({"qtableview", "QTableView over a plain model (reference)", true,
                       [](const 测量环境& e) { return 视图填充(e, e.选项.行数); }});
    t.测量表.push_back({"grid_big", "the grid's fill of the large list (its peak memory)", true,
                       [](const 测量环境& e) { return 列表填充(e, e.选项.表格大行数, false); }});
    t.测量表.push_back({"qtableview_big", "QTableView over a plain model of the large list (reference)", true,
                       [](const 测量环境& e) { return 视图填充(e, e.选项.表格大行数); }});
    t.测量表.push_back({"autofit", "自动列宽 over every row of the filled list", true, 列表列宽});
    t.测量表.push_back({"qt_autofit", "Qt's resizeColumnsToContents as it comes (rows in view + 1,000)", true,
                       [](const 测量环境& e) { return 表列宽(e, false); }});
    t.测量表.push_back({"qt_autofit_all", "Qt's resizeColumnsToContents over every row", true,
                       [](const 测量环境& e) { return 表列宽(e, true); }});
    t.关键值表.push_back(比值("grid_ratio", "grid", "qtablewidget"));
    t.关键值表.push_back(比值("grid_vs_view", "grid", "qtableview"));
    t.关键值表.push_back(比值("autofit_ratio", "autofit", "qt_autofit"));
    t.关键值表.push_back(比值("autofit_vs_all", "autofit", "qt_autofit_all"));
    t.关键值表.push_back(峰值("grid_peak_mib", "grid"));
    t.关键值表.push_back(峰值("qtablewidget_peak_mib", "qtablewidget"));
    t.关键值表.push_back(峰值("grid_peak_mib_100k", "grid_big"));
    t.关键值表.push_back(峰值("view_peak_mib_100k", "qtableview_big"));
    t.检查表.push_back({"grid widths = shaping every text", 比较宽度});
}
