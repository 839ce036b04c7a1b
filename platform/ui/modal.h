#pragma once

class QWidget;

// Shows one of the long-lived windows modally and returns its outcome, after
// the opener has filled its controls and public fields; the opener reads the
// outcome back from the window's public fields and controls once this returns.
//
// A QDialog runs exec() and gives its result (QDialog::Accepted or Rejected).
// Any other window (a QMainWindow or a plain QWidget) is shown application
// modal and waited for in a local event loop until it is hidden or closed;
// such a window has no result of its own, so the call gives 0.
int PrepareAndShow(QWidget* window);

// The seam behind PrepareAndShow: the real one blocks as above; tests install
// one that runs a script on the window (fill controls, press a button) and
// returns at once.
class ModalSeam {
  public:
    virtual ~ModalSeam() = default;
    virtual int show(QWidget* window) = 0;
};
// Installs a seam (nullptr restores the real one); returns the previous one.
ModalSeam* SetModalSeam(ModalSeam* seam);
