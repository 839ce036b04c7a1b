#pragma once
// A window under test over a new database: the super user logged in, the
// prompts recorded and every modal window run by a script. The window is made
// in SetUp and gone before the database closes.
#include <QString>
#include <memory>

#include "core/current_operator.h"
#include "core/sentinels.h"
#include "support/database_fixture.h"
#include "support/window_controls.h"
#include "support/window_seams.h"

template <class Window>
class WindowFixture : public DatabaseFixture {
  protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        SetCurrentOperatorName(SuperUserName);
        window = std::make_unique<Window>();
    }
    void TearDown() override {
        window.reset();
        DatabaseFixture::TearDown();
    }

    // A control of the window under test, or of another window.
    template <class T>
    T* control(const QString& name) {
        return FindOwnControl<T>(window.get(), name);
    }
    template <class T>
    static T* control(QWidget* other, const QString& name) {
        return FindOwnControl<T>(other, name);
    }
    qint64 count(const QString& sql) { return scalar(sql).toLongLong(); }

    RecordingPrompts prompts;
    ScriptedModals modals;
    std::unique_ptr<Window> window;
};
