#pragma once

class Query;

// The member list ([会员信息] by number: the data module's ADODS_hyxx, shared by
// the member window and the SMS window) is read in full once per connection
// and from then on kept in step row by row. A watch on the connection notes
// every member row written on it, by any window (the till's points and
// balances included) and whether or not its transaction was rolled back;
// opening the list again reads only those rows, each into its place in the
// number order, and keeps the list's filter. A commit by another connection
// or a file opened again has the list read in full.

// Opens the list, the first row current.
void OpenMemberList(Query& list);
// Brings the open (or kept) list up to date, keeping its record number where
// it can: a write shown where the operator stood.
void RefreshMemberList(Query& list);
// Closes the list as close() does, keeping its rows for the next opening.
void CloseMemberList(Query& list);
