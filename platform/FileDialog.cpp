/*
 * Asks for one file name, either through Qt's file dialog or through an installed responder that
 * takes its place entirely. 打开文件对话框 tests the responder first and builds no dialog when there is
 * one. Otherwise it puts a proxy over the dialog's file model to format sizes and dates, and
 * returns the first selected name. The request's filter is passed on unchanged, so it has to go
 * through Qt文件筛选 beforehand.
 */
#include "platform/FileDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QStringList>

namespace {
文件对话框响应& 响应()
{
    static 文件对话框响应 r;
    return r;
}

// The file list's sizes and dates in the program's locale: Qt's file model writes them in the
// system's.
class 本地化文件列表 : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role == Qt::DisplayRole && files) {
            constexpr int 大小列 = 1, 日期列 = 3;  // the file model's columns
            const QModelIndex source = mapToSource(index);
            if (index.column() == 大小列 && !files->isDir(source)) return QLocale().formattedDataSize(files->size(source));
            if (index.column() == 日期列) return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        }
        return QIdentityProxyModel::data(index, role);
    }
};
}  // namespace

void 设置文件对话框响应(文件对话框响应 responder) { 响应() = std::move(responder); }

QString Qt文件筛选(const QString& 筛选)
{
    const QStringList parts = 筛选.split(QLatin1Char('|'));
    QStringList filters;
    // Steps over pairs: "Text|*.a;*.b|All" gives "Text (*.a *.b)", because at i = 2 the last text
    // has no pattern after it.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns) p = p.trimmed();
        filters << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

std::optional<QString> 打开文件对话框(const 文件对话框请求& 请求)
{
    if (响应()) return 响应()(请求);
    QFileDialog dialog(QApplication::activeWindow(), 请求.标题, 请求.初始目录, 请求.筛选);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The dialog is the proxy's parent and deletes it.
    dialog.setProxyModel(new 本地化文件列表(&dialog));
    if (!请求.文件名.isEmpty()) dialog.selectFile(请求.文件名);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first();
}
