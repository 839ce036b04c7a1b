#pragma once
#include <QString>

// The one salted one-way form of stored passwords (operators and member cards):
// libsodium's argon2id string, recognisable by its "$argon2id$" prefix.
QString StoreOperatorPassword(const QString& plain);
// A stored value in the hashed form is verified; any other stored value is a
// legacy clear-text password and matches only the same text.
bool MatchOperatorPassword(const QString& typed, const QString& stored);
// True when the stored value is already in the hashed form.
bool IsHashedPassword(const QString& stored);
