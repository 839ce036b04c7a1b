#pragma once
#include <QIcon>
#include <QString>

// The three pictures of the technician state list: 0 free ("闲"), 1 busy
// ("忙"), 2 off duty ("停工"): a figure in green, red and grey.
QIcon TechnicianStateIcon(int index);

// The picture of a state: "忙" 1, "停工" 2, anything else 0.
int TechnicianStateIconIndex(const QString& state);
