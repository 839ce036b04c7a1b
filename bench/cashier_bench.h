#pragma once
// The cashier's windows on two copies of a data set: ours, opened by the data
// module and driven through the real windows, and the yardstick's, for the
// same statements through raw sqlite3. Printing is switched off, every
// question is answered OK.
#include <QCheckBox>
#include <QTemporaryDir>
#include <memory>

#include "bench/dataset.h"
#include "bench/raw_database.h"
#include "bench/unattended.h"
#include "cashier/cashier_windows.h"
#include "cashier/counter_payment_window.h"
#include "cashier/settlement_window.h"
#include "core/console_window.h"
#include "core/current_operator.h"
#include "core/sentinels.h"
#include "core/shutdown.h"
#include "db/data_module.h"

struct CashierBench {
    QTemporaryDir dir;
    TvexmorDMForm module;
    std::unique_ptr<RawDatabase> ours;  // our copy, for restoring its rows
    std::unique_ptr<RawDatabase> yardstick;
    std::unique_ptr<TmainForm> console;
    std::unique_ptr<CashierWindows> windows;
    Unattended unattended;

    explicit CashierBench(const DatasetSpec& sizes) {
        const QString mine = CopyOfDataset(sizes, HistoryShape::Settled, dir.filePath("ours.cld"));
        const QString theirs =
            CopyOfDataset(sizes, HistoryShape::Settled, dir.filePath("yardstick.cld"));
        module.open(mine, kDatasetKey);
        vexmorDMForm = &module;
        ours = std::make_unique<RawDatabase>(mine, kDatasetKey);
        yardstick = std::make_unique<RawDatabase>(theirs, kDatasetKey);
        SetCurrentOperatorName(SuperUserName);
        console = std::make_unique<TmainForm>();
        windows = std::make_unique<CashierWindows>(*console);
        for (QWidget* window : {static_cast<QWidget*>(windows->SyjzForm.get()),
                                static_cast<QWidget*>(windows->PosjzForm.get())}) {
            window->findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->setChecked(false);
        }
    }
    ~CashierBench() {
        windows.reset();
        console.reset();
        StopBackgroundWork();
        SetCurrentOperatorName(QString());
        vexmorDMForm = nullptr;
    }
};
