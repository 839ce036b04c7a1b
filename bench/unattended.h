#pragma once
// Every question answered OK, every modal window returning at once, while
// a benchmark drives the real windows.
#include "platform/ui/modal.h"
#include "platform/ui/prompt.h"

struct Unattended : PromptSeam, ModalSeam {
    PromptSeam* previousPrompt = SetPromptSeam(this);
    ModalSeam* previousModal = SetModalSeam(this);
    ~Unattended() override {
        SetPromptSeam(previousPrompt);
        SetModalSeam(previousModal);
    }
    bool show(const QString&, PromptKind, const QString&, QWidget*) override { return true; }
    int show(QWidget*) override { return 0; }
};
