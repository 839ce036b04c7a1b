#pragma once
#include <QString>
#include <functional>

class QAbstractSpinBox;
class QLineEdit;

// Whether the whole text an edit would hold after a paste is one it can hold.
using TextFits = std::function<bool(const QString& text)>;

// Makes `edit` refuse, whole, text that the operator pastes (Ctrl+V,
// Shift+Insert, "粘贴" of the context menu, the middle button), drops on it
// or commits through an input method, when the edit's text would then be
// longer than the edit takes (its maxLength), or a text its validator refuses,
// or one `fits` refuses: the warning `message` is shown and the edit keeps its
// text, so a number is never cut to the edit's length. Typed keys stay as the
// edit takes them, silently. A second call replaces the message and `fits`.
//
// Code that calls QLineEdit::insert() or paste() itself is not the operator's
// paste and is left to the validator and maxLength.
void RefuseUnfitPastes(QLineEdit* edit, const QString& message, TextFits fits = {});

// The same for a spin edit: text its range or its digits do not take.
void RefuseUnfitPastes(QAbstractSpinBox* spin, const QString& message);
