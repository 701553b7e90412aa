#pragma once
// The grid export window: the columns the user marks of a caller's grid go into a named
// worksheet of an .xlsx workbook, under a title, a subtitle (the window's Tag) and the print date.
// A caller puts the subtitle into Tag, calls Config with its grid, then shows the window.
#include "platform/FlexGrid.h"
#include "platform/Forms.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

class frmToExcel : public 窗体基类 {
public:
    frmToExcel();

    // The caller's grid last given to Config; empty once that grid is gone.
    QPointer<FlexGrid> Grid;

    FlexGrid* Grid1;          // row 0: the caller's headers; row 1: "√" on the marked columns
    QLineEdit* Text1[3];      // workbook path, title, worksheet name
    QPushButton* Command1;    // the file dialog
    QCheckBox* Check1;        // open the workbook once it is written
    QPushButton* Command2;    // 确定
    QPushButton* Command3;    // 退出

    void Config(FlexGrid* MGrid, const QString& TableName, const QString& Title);
    // Writes the marked columns of the grid into the worksheet ExName of the workbook at the path
    // in Text1(0), and makes that worksheet the one the workbook opens on. True once it is saved;
    // false after any failure, with 错误描述 saying why (left empty when the failure was an empty
    // path, which it has shown itself).
    bool To_Execl(FlexGrid* Grid, const QString& Caption, const QString& ExName);
    // A1-style name of the cell at 0-based column C and row J; empty from column 156 on.
    static QString RangeNom(int C, int J);

    // Why the last To_Execl failed; empty when nothing went wrong or it told the user itself.
    QString 错误描述;

    void Form_Load() override;
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Grid1_Click();
    void Grid1_DblClick();

private:
    void 写工作簿(FlexGrid& grid, const QString& caption, const QString& exName);
};
