// The application's progress window for the engine's long waits.
#pragma once

#include "CZvoUiHook.h"

class wxProgressDialog;

// Fills the progress-window calls of the engine's UI hook with the toolkit's progress dialog:
// no parent, a Cancel button, application-modal, one window at a time, destroyed when the
// engine closes it.
class CProgressWindowHook
{
public:
    CProgressWindowHook() = delete;

    static void Fill(CZvoUiHook::Callbacks& hooks);
    // The window open now, or null.
    static wxProgressDialog* GetWindow();
};
