#pragma once
#include <QPointer>
#include <QString>
#include <array>
#include <memory>

#include "app/window_sets.h"
#include "db/data_module.h"

class CashierWindows;
class MembersWindows;
class SettingsWindows;
class TLoginForm;
class TmainForm;
class TsplashForm;

// The application object: owns the data module, the login and the console,
// and the window set of each subsystem, created once in order; it wires the
// few links between the sets.
//
// The start-up creates only what the login needs: the login and the console
// (whose board waits for the operator). The window sets follow once the login
// is on screen, one per turn of the event loop, so the login answers while
// they are made; a login that comes first creates the rest at once before it
// shows the console.
class ClubApplicationWindows {
  public:
    ClubApplicationWindows();
    ~ClubApplicationWindows();
    ClubApplicationWindows(const ClubApplicationWindows&) = delete;
    ClubApplicationWindows& operator=(const ClubApplicationWindows&) = delete;

    // The start-up up to the event loop; false when the program must end.
    bool Start(const QString& programFolder, const QString& settingsFile);

    // Creates the window sets that do not exist yet, each once for the run,
    // and gives the free-text fields the input method once all exist.
    void CreateWindowSets();
    bool WindowSetsCreated() const;

    // Declared first, so the windows, whose lists read its datasets, go first.
    TvexmorDMForm DataModule;

    std::unique_ptr<TLoginForm> LoginForm;
    std::unique_ptr<TmainForm> MainForm;
    // The subsystems' window sets, created in order after the console.
    WindowSets Sets;

  private:
    // Creates the login and the console and wires them; returns the login.
    QWidget* CreateLoginAndConsole();
    // Creates the next set in order; false when all exist.
    bool CreateNextWindowSet();
    // The next set, then the rest each on a later turn of the event loop.
    void CreateWindowSetsInTurn();

    // One set each, with its links to those before it.
    void CreateSettingsWindows();
    void CreateMembersWindows();
    void CreateFrontdeskWindows();
    void CreateCashierWindows();
    void CreateInventoryWindows();
    void CreateReportsWindows();
    // The sets in their order of creation: a set linked to another comes
    // after it.
    static const std::array<void (ClubApplicationWindows::*)(), 6> kSetSteps;

    QPointer<TsplashForm> splash_;
    QString inputMethod_;
    size_t setsCreated_ = 0;
    // The sets that later ones are linked to.
    SettingsWindows* settings_ = nullptr;
    MembersWindows* members_ = nullptr;
    CashierWindows* cashier_ = nullptr;
};
