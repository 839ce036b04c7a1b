#pragma once
#include <QListWidget>
#include <memory>

#include "core/board_link.h"
#include "core/console_window.h"
#include "core/current_operator.h"
#include "core/sentinels.h"
#include "core/shutdown.h"
#include "frontdesk/frontdesk_windows.h"

// A front-desk fixture with the console and the front desk's window set
// over its club, the super user logged in.
template <class Fixture>
class WithConsole : public Fixture {
  protected:
    void SetUp() override {
        Fixture::SetUp();
        SetCurrentOperatorName(SuperUserName);
        console = std::make_unique<TmainForm>();
        SetBoardLink(console.get());
        windows = std::make_unique<FrontdeskWindows>(*console);
    }
    void TearDown() override {
        windows.reset();
        SetBoardLink(nullptr);
        console.reset();
        StopBackgroundWork();
        Fixture::TearDown();
    }
    // Selects the board item of a unit; its list view.
    QListWidget* selectOnBoard(const QString& number) {
        for (QListWidget* view : console->BoardListViews) {
            const QList<QListWidgetItem*> found = view->findItems(number, Qt::MatchExactly);
            if (found.isEmpty()) continue;
            view->setCurrentItem(found.first());
            console->SelectedBoardItem = found.first();
            return view;
        }
        ADD_FAILURE() << "no board item " << number.toStdString();
        return nullptr;
    }

    std::unique_ptr<TmainForm> console;
    std::unique_ptr<FrontdeskWindows> windows;
};
