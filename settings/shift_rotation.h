#pragma once
#include <QtGlobal>

// The daily shift rotation that the console runs when it is created.

// The position in the list of rotating shifts of the shift a technician
// moves to: `current` is the position of the present shift in that list (-1
// when it is not in it), `daysElapsed` the whole days since the rota row was
// dated. Counts from `current` + `daysElapsed` around the list. With no
// rotating shift there is nowhere to move: -1.
int RotatedShiftIndex(int current, qint64 daysElapsed, int rotatingShiftCount);

// When [技师状态].[启用状态] and [自动排班] are both set: every [技师排班] row
// dated before today whose shift rotates (a shift missing from [班次] counts as
// rotating) moves forward through the rotating shifts ([班次] rows without
// [不自动轮班], in table order) by the days elapsed; the row gets the new shift
// with its times and today's date, and the technician's [技师] row the shift
// and times. Nothing moves when no shift rotates. All rows are written in one
// transaction. Runs on the data module's connection and reads Today().
void RotateShifts();
