#pragma once

class TczszForm;
class TjsglForm;

// The openers of the technician management and the operator rights windows.

// Prepares the window and shows it modally, for a caller that has checked the
// operator's right already (the console's command table does).
void ShowTechnicianManagement(TjsglForm* window);
void ShowOperatorRights(TczszForm* window);

// Checks the operator's right first and stops at a refusal; otherwise as above.
// The console command "ToolButton12Click" (toolbar "技师管理"), right "技师管理".
void OpenTechnicianManagement(TjsglForm* window);
// The console command "N11Click" (menu "操作权限"), right "操作权限".
void OpenOperatorRights(TczszForm* window);
