/*
 * Tracks live OpenModalScope objects in one shared count, so nested calls register as open until
 * the outermost scope is destroyed.
 */
#include "platform/ui/open_modals.h"

#include <QApplication>

namespace {
int openCalls = 0;  // user-interface thread only
}  // namespace

OpenModalScope::OpenModalScope() { ++openCalls; }
OpenModalScope::~OpenModalScope() { --openCalls; }

int OpenModalCalls() { return openCalls; }

bool ModalWindowOpen() {
    return openCalls > 0 || QApplication::activeModalWidget() != nullptr ||
           QApplication::activePopupWidget() != nullptr;
}
