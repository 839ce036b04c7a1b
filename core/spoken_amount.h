#pragma once
#include <QString>
#include <atomic>

// The spoken amount due: two opening sounds, then the amount in capital
// Chinese number words, one wave file per character, from the "MEDIA" folder
// of the program folder.

// The amount in capital number words. Mode 0 reads money ("壹佰贰拾捌元伍角",
// "拾元整"; more than two decimals are rounded to two), mode 1 a plain number
// ("壹佰贰拾捌点伍"). Any other mode shows "参数错误：选择转换类型参数值错误！"
// and gives an empty text.
QString AmountToChineseCapitals(int mode, double value);

// `count` bytes of the GBK form of `text` from the 1-based byte position
// `start` (fewer when the text ends first; a start before 1 counts from 1);
// "ERROR_OVERSTRING" when `start` lies beyond the end of the text.
QString MidText(const QString& text, int start, int count);

// <program folder>/MEDIA. Needs the application object: call it on the
// user-interface thread and hand the result to the voice thread.
QString MediaFolder();

// Plays `fileName` of `mediaFolder` to its end (a missing file: the fallback
// tone, see platform/sound).
void PlayMediaSound(const QString& mediaFolder, const QString& fileName);

// The voice thread's work: while `pending`, "tc.wav", "qf.wav", then one file
// per double-byte character of the money words of `amount` (a single-byte
// character is not played); then any sound still playing is stopped and
// `pending` := false. Between two sounds it looks at `pending` again, so the
// exit path, which clears it, ends the prompt after the sound it is playing.
void SpeakAmountDue(double amount, const QString& mediaFolder, std::atomic<bool>& pending);
