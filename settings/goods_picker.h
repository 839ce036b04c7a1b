#pragma once
#include <QList>
#include <Qt>

class QLineEdit;
class QString;
class QTableView;
class Query;

// The goods list with a search box that the count-card and package editors
// pick items from into the working table [临时计次卡信息] (ADODS_tmpjckxx).
// Both editors share the goods list ADODS_jcksp and the working list, so one
// set of steps opens, searches, stages and closes them; each editor keeps its
// own grids, widths, checks and messages. The discount-scheme editor, with a
// goods list and a staged list of its own, shares the search box and the
// staged-code check.

// Empties the search box without running its search: the list is reopened
// unfiltered right after anyway.
void ClearSearchQuietly(QLineEdit* search);

// The goods list afresh and unfiltered in its grid, and an empty working list.
void OpenGoodsPicker(QTableView* goodsGrid, const QList<int>& goodsWidths);

// Only the goods whose code or name holds the text.
void ShowGoodsMatching(QTableView* goodsGrid, const QString& text, const QList<int>& goodsWidths);

// Reads the saved items of one card type or package through `items` (a
// statement with the one parameter `parameter`) into the working list, in
// the order read, with the working list's cursor on its first row after.
void StageSavedItems(Query& items, const QString& parameter, const QString& code);

// Whether a list of staged items already holds the code in its first column.
bool HoldsStagedCode(const Query& staged, const QString& code, Qt::CaseSensitivity sensitivity);

// Adds the goods list's current row, under the code read from it, to the
// working list.
void StagePickedGoods(const QString& code);

// Every way out of an editor: the goods list loses its filter, the goods list
// and the working list are closed.
void CloseGoodsPicker();
