#pragma once

class QTableView;

// The member list's look wherever [会员信息] is listed with all its columns
// (the member window and the SMS window): the rows shown again, titles
// centred, the widths of the columns in table order, and the password, the
// switches, the birthday key, the expiry and the photo path hidden.
void MemberGridLayout(QTableView* grid);
