#pragma once
#include <QIcon>

// The preview window's tool-bar pictures, drawn here so that they look the
// same on every desktop (no icon theme is needed).
enum class PreviewIcon {
    FitPage,     // a page with arrows to its top and bottom
    FitWidth,    // a page with arrows to its sides
    ActualSize,  // "1:1"
    FirstPage,
    PriorPage,
    NextPage,
    LastPage,
    PrinterSetup,
    Print,
    Close,
};

QIcon MakePreviewIcon(PreviewIcon kind);
