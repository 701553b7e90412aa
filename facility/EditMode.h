#pragma once
// The set-up editors keep their mode in the caption of their add button: "新增" while an
// existing row is shown (saving updates it), "取消新增" while a new row is entered (saving
// inserts it). A click of the button switches between the two.
#include <QPushButton>
#include <QString>

namespace 编辑模式 {
inline const QString 新增 = QStringLiteral("新增");
inline const QString 取消新增 = QStringLiteral("取消新增");
}  // namespace 编辑模式

// Whether the editor whose add button this is enters a new row.
inline bool 新增中(const QPushButton* 新增按钮) { return 新增按钮->text() == 编辑模式::取消新增; }
