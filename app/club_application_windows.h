#pragma once
#include <QPointer>
#include <QString>
#include <memory>

#include "app/window_sets.h"
#include "db/data_module.h"

class TLoginForm;
class TmainForm;
class TsplashForm;

// The application object: owns the data module, the login and the console,
// and the window set of each subsystem, created once after the console in
// order; it wires the few links between the sets.
class ClubApplicationWindows {
  public:
    ClubApplicationWindows();
    ~ClubApplicationWindows();
    ClubApplicationWindows(const ClubApplicationWindows&) = delete;
    ClubApplicationWindows& operator=(const ClubApplicationWindows&) = delete;

    // The start-up up to the event loop; false when the program must end.
    bool Start(const QString& programFolder, const QString& settingsFile);

    // Declared first, so the windows, whose lists read its datasets, go first.
    TvexmorDMForm DataModule;

    std::unique_ptr<TLoginForm> LoginForm;
    std::unique_ptr<TmainForm> MainForm;
    // The subsystems' window sets, created in order after the console.
    WindowSets Sets;

  private:
    // Creates every window and wires them; returns the login window.
    QWidget* CreateWindows();

    QPointer<TsplashForm> splash_;
};
