// Every folder under cases/ is one report case: rows.sql holds the rows the
// report reads, run.txt the steps on one window and what must come out. One
// test body runs every folder; a new case is a new folder.
//
// run.txt, one step per line ('#' starts a comment):
//   window CLASS            the report window to drive (TyybbForm, ...)
//   today                   the launcher's opening for the clock's day
//   set NAME VALUE          a date edit, line edit, time mask or combo box
//                           ("VALUE" in quotes keeps its blanks)
//   check NAME              a radio button
//   click NAME              a button
//   menu NAME               an entry of a pop-up menu (QAction)
//   row GRID N              a mouse click on row N (1-based) of a list
//   key GRID N              the keyboard moves the list to row N
//   print                   the lines after it, each "| text" (the text as
//                           written after "| ", blanks kept), are text runs
//                           of the last preview, in this order
//   grid GRID COLUMN        the lines after it, each "| text", are the
//                           column's texts of the list, all rows in order
//   sql QUERY => VALUE      the first field of the query reads VALUE
//   prompt TEXT             the last message shown
//   error TEXT              the last error report contains TEXT
//   previews N              N previews were asked for so far
//   colour GRID N R,G,B     the text colour of row N (1-based) of a list
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTextStream>

#include "platform/data/query.h"
#include "platform/ui/error_report.h"
#include "platform/ui/grid_look.h"
#include "platform/ui/query_grid.h"
#include "reports/cashier_takings.h"
#include "reports/commission_query.h"
#include "reports/consumption_details.h"
#include "reports/finance_window.h"
#include "reports/goods_consumption.h"
#include "reports/guest_info_query.h"
#include "reports/revenue_reports.h"
#include "reports/settled_bill_query.h"
#include "reports_fixture.h"

namespace {

QString CasesFolder() { return QStringLiteral(REPORT_CASES_DIR); }

QStringList CaseNames() {
    QStringList names =
        QDir(CasesFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    return names;
}

// What the application's event dispatch does with an exception that leaves
// a handler: the default error report.
template <class F>
void AsHandler(F work) {
    try {
        work();
    } catch (...) {
        ReportUncaught(std::current_exception());
    }
}

QString ReadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

class ReportCase : public ReportsFixture, public ::testing::WithParamInterface<QString> {
  protected:
    QWidget* windowNamed(const QString& name) {
        ReportsWindows& r = *reports;
        const std::pair<const char*, QWidget*> windows[] = {
            {"TyybbForm", r.YybbForm.get()},     {"TfwstccxForm", r.FwstccxForm.get()},
            {"TspxftjForm", r.SpxftjForm.get()}, {"TcwzhglForm", r.CwzhglForm.get()},
            {"TlbxxcxForm", r.LbxxcxForm.get()}, {"TsymxcxForm", r.SymxcxForm.get()},
            {"TbkxfmxForm", r.BkxfmxForm.get()}, {"TjzdcxForm", r.JzdcxForm.get()}};
        for (const auto& [cls, window] : windows) {
            if (name == QLatin1String(cls)) return window;
        }
        return nullptr;
    }

    void prepareForToday(QWidget* window) {
        ReportsWindows& r = *reports;
        if (window == r.YybbForm.get()) r.YybbForm->PrepareForToday();
        if (window == r.FwstccxForm.get()) r.FwstccxForm->PrepareForToday();
        if (window == r.SpxftjForm.get()) r.SpxftjForm->PrepareForToday();
        if (window == r.CwzhglForm.get()) r.CwzhglForm->PrepareForToday();
        if (window == r.LbxxcxForm.get()) r.LbxxcxForm->PrepareForToday();
        if (window == r.SymxcxForm.get()) r.SymxcxForm->PrepareForToday();
        if (window == r.BkxfmxForm.get()) r.BkxfmxForm->PrepareForToday();
        if (window == r.JzdcxForm.get()) r.JzdcxForm->PrepareForToday();
    }

    template <class T>
    T* child(QWidget* window, const QString& name, int line) {
        T* found = window ? window->findChild<T*>(name) : nullptr;
        EXPECT_NE(found, nullptr) << "line " << line << ": no " << name.toStdString();
        return found;
    }

    static QStringList gridColumn(QTableView* grid, const QString& column) {
        QStringList texts;
        QAbstractItemModel* model = grid->model();
        int position = -1;
        for (int c = 0; c < model->columnCount(); ++c) {
            if (model->headerData(c, Qt::Horizontal).toString() == column) position = c;
        }
        if (position < 0) return {QStringLiteral("<no column>")};
        for (int r = 0; r < model->rowCount(); ++r) {
            texts << model->data(model->index(r, position)).toString();
        }
        return texts;
    }

    QStringList lastPrint() const {
        return previews.count() > 0 ? previews.last().texts() : QStringList();
    }

    // The expected texts appear in this order among the actual ones.
    static void expectInOrder(const QStringList& actual, const QStringList& expected, int line) {
        int at = 0;
        for (const QString& text : expected) {
            const int found = actual.indexOf(text, at);
            EXPECT_GE(found, 0) << "line " << line << ": \"" << text.toStdString()
                                << "\" missing (in order) from:\n"
                                << actual.join(QLatin1Char('\n')).toStdString();
            if (found < 0) return;
            at = found + 1;
        }
    }

    void run(const QString& script) {
        QWidget* window = nullptr;
        const QStringList lines = script.split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            const int lineNo = i + 1;
            const QString line = lines[i].trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
            const QString word = line.section(QLatin1Char(' '), 0, 0);
            const QString rest = line.section(QLatin1Char(' '), 1);
            auto block = [&lines, &i]() {
                QStringList texts;
                while (i + 1 < lines.size() &&
                       lines[i + 1].trimmed().startsWith(QLatin1Char('|'))) {
                    // After "| " the text stands as written, blanks included.
                    const QString raw = lines[++i];
                    QString text = raw.mid(raw.indexOf(QLatin1Char('|')) + 1);
                    if (text.startsWith(QLatin1Char(' '))) text.remove(0, 1);
                    texts << text;
                }
                return texts;
            };
            if (word == QLatin1String("window")) {
                window = windowNamed(rest);
                ASSERT_NE(window, nullptr) << "line " << lineNo;
                window->show();
            } else if (word == QLatin1String("today")) {
                prepareForToday(window);
            } else if (word == QLatin1String("set")) {
                const QString name = rest.section(QLatin1Char(' '), 0, 0);
                QString value = rest.section(QLatin1Char(' '), 1);
                if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) &&
                    value.endsWith(QLatin1Char('"'))) {
                    value = value.mid(1, value.size() - 2);  // keeps blanks at either end
                }
                if (auto* date = window->findChild<QDateEdit*>(name)) {
                    date->setDate(QDate::fromString(value, QStringLiteral("yyyy-MM-dd")));
                } else if (auto* combo = window->findChild<QComboBox*>(name)) {
                    combo->setCurrentText(value);
                    emit combo->activated(combo->currentIndex());
                } else if (auto* edit = child<QLineEdit>(window, name, lineNo)) {
                    edit->setText(value);
                }
            } else if (word == QLatin1String("check")) {
                if (auto* radio = child<QRadioButton>(window, rest, lineNo))
                    radio->setChecked(true);
            } else if (word == QLatin1String("click")) {
                if (auto* button = child<QPushButton>(window, rest, lineNo)) {
                    AsHandler([button] { button->click(); });
                }
            } else if (word == QLatin1String("menu")) {
                if (auto* action = child<QAction>(window, rest, lineNo)) {
                    AsHandler([action] { action->trigger(); });
                }
            } else if (word == QLatin1String("row") || word == QLatin1String("key")) {
                auto* grid =
                    child<QTableView>(window, rest.section(QLatin1Char(' '), 0, 0), lineNo);
                const int row = rest.section(QLatin1Char(' '), 1).toInt() - 1;
                if (!grid) continue;
                int column = 0;
                while (grid->isColumnHidden(column)) ++column;
                const QModelIndex index = grid->model()->index(row, column);
                if (word == QLatin1String("row")) {
                    grid->scrollTo(index);
                    AsHandler([grid, index] {
                        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                          grid->visualRect(index).center());
                    });
                } else {
                    grid->selectionModel()->setCurrentIndex(
                        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                }
            } else if (word == QLatin1String("print")) {
                expectInOrder(lastPrint(), block(), lineNo);
            } else if (word == QLatin1String("grid")) {
                auto* grid =
                    child<QTableView>(window, rest.section(QLatin1Char(' '), 0, 0), lineNo);
                const QStringList expected = block();
                if (grid) {
                    EXPECT_EQ(gridColumn(grid, rest.section(QLatin1Char(' '), 1)), expected)
                        << "line " << lineNo;
                }
            } else if (word == QLatin1String("sql")) {
                const QString sql = rest.section(QStringLiteral(" => "), 0, 0);
                const QString value = rest.section(QStringLiteral(" => "), 1);
                Query q(db(), sql);
                q.open();
                EXPECT_EQ(q.eof() ? QStringLiteral("<none>") : q.field(0).asString(), value)
                    << "line " << lineNo << ": " << sql.toStdString();
            } else if (word == QLatin1String("prompt")) {
                ASSERT_FALSE(prompts.empty()) << "line " << lineNo;
                EXPECT_EQ(prompts.last().text, rest) << "line " << lineNo;
            } else if (word == QLatin1String("error")) {
                ASSERT_FALSE(errors.messages().isEmpty()) << "line " << lineNo;
                EXPECT_TRUE(errors.messages().last().contains(rest))
                    << "line " << lineNo << ": " << errors.messages().last().toStdString();
            } else if (word == QLatin1String("colour")) {
                auto* grid =
                    child<QTableView>(window, rest.section(QLatin1Char(' '), 0, 0), lineNo);
                const int row = rest.section(QLatin1Char(' '), 1, 1).toInt() - 1;
                const QStringList rgb = rest.section(QLatin1Char(' '), 2).split(QLatin1Char(','));
                auto* delegate =
                    grid ? qobject_cast<GridLookDelegate*>(grid->itemDelegate()) : nullptr;
                ASSERT_TRUE(delegate && delegate->look().rowTextColor) << "line " << lineNo;
                EXPECT_EQ(delegate->look().rowTextColor(row),
                          QColor(rgb.value(0).toInt(), rgb.value(1).toInt(), rgb.value(2).toInt()))
                    << "line " << lineNo;
            } else if (word == QLatin1String("previews")) {
                EXPECT_EQ(previews.count(), rest.toInt()) << "line " << lineNo;
            } else {
                ADD_FAILURE() << "line " << lineNo << ": unknown step " << word.toStdString();
            }
        }
    }
};

TEST_P(ReportCase, PrintsWhatItsFolderSays) {
    const QDir folder(QDir(CasesFolder()).filePath(GetParam()));
    const QString rows = ReadFile(folder.filePath("rows.sql"));
    if (!rows.trimmed().isEmpty()) seed(rows);
    const QString script = ReadFile(folder.filePath("run.txt"));
    ASSERT_FALSE(script.isEmpty()) << "no run.txt in " << folder.path().toStdString();
    run(script);
}

INSTANTIATE_TEST_SUITE_P(Folders, ReportCase, ::testing::ValuesIn(CaseNames()),
                         [](const ::testing::TestParamInfo<QString>& info) {
                             return info.param.toStdString();
                         });

}  // namespace
