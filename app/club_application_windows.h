#pragma once
#include <QPointer>
#include <QString>
#include <memory>

#include "db/data_module.h"

class TLoginForm;
class TmainForm;
class TmrtxForm;
class TsplashForm;
class TsrfForm;
class TbqxxForm;
class TuserinfoForm;
class TxtjsForm;
class TxtszForm;
class TjsglForm;
class TczszForm;
class MaintenanceWindows;

// The application object: owns the data module and every window of the run,
// creates each window once (the login first, the console second) and gives
// each window the others it opens.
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
    std::unique_ptr<TmrtxForm> MrtxForm;
    std::unique_ptr<TuserinfoForm> UserinfoForm;
    std::unique_ptr<TsrfForm> SrfForm;
    std::unique_ptr<TbqxxForm> BqxxForm;
    std::unique_ptr<TxtjsForm> XtjsForm;
    std::unique_ptr<TxtszForm> XtszForm;
    std::unique_ptr<TjsglForm> JsglForm;
    std::unique_ptr<TczszForm> CzszForm;
    std::unique_ptr<MaintenanceWindows> Maintenance;

  private:
    // Creates every window and wires them; returns the login window.
    QWidget* CreateWindows();
    // Gives the console the administration windows it opens.
    void WireAdministration();

    QPointer<TsplashForm> splash_;
};
