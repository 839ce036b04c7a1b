#pragma once

// The open balance of a saved stock document, at cent precision: a document
// is open (listed in red) while its payable differs from what was paid or its
// receivable from what was received.
bool IsDocumentOpen(double payable, double paid, double receivable, double received);

// A side (payable and paid, or receivable and received) that is all zero
// needs no payment or receipt.
bool SideNeedsNoSettling(double due, double settled);
