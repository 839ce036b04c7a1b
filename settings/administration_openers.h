#pragma once

class TczszForm;
class TjsglForm;

// The console's openers of the technician management and the operator
// rights windows. Each checks the operator's right first and stops at a
// refusal; otherwise it prepares the window and shows it modally.

// TmainForm::ToolButton12Click (toolbar "技师管理"), right "技师管理".
void OpenTechnicianManagement(TjsglForm* window);

// TmainForm::N11Click (menu "操作权限"), right "操作权限".
void OpenOperatorRights(TczszForm* window);
