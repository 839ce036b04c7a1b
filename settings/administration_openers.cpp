/*
 * Opens two administration windows: the Show functions prepare and show them, and the Open
 * functions put a check of the operator's right in front.
 */
#include "settings/administration_openers.h"

#include "core/operator_rights.h"
#include "platform/ui/modal.h"
#include "settings/operator_rights_window.h"
#include "settings/technician_management_window.h"

void ShowTechnicianManagement(TjsglForm* window) {
    window->PrepareForOpening();
    PrepareAndShow(window);
}

void ShowOperatorRights(TczszForm* window) {
    window->PrepareForOpening();
    PrepareAndShow(window);
}

void OpenTechnicianManagement(TjsglForm* window) {
    // A refusal returns before PrepareForOpening, leaving the window untouched.
    if (!CheckOperatorRight(QStringLiteral("技师管理"))) return;
    ShowTechnicianManagement(window);
}

void OpenOperatorRights(TczszForm* window) {
    if (!CheckOperatorRight(QStringLiteral("操作权限"))) return;
    ShowOperatorRights(window);
}
