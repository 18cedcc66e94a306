// Asks whether a key of the keyboard is held, without the engine linking a window library.
#pragma once

#include <wx/defs.h>

#include <functional>

// The application installs the toolkit's key-state query at start-up; until then, and in
// the engine tests unless they install their own, no key counts as held.
class CKeyStateQuery
{
public:
    using Query = std::function<bool(wxKeyCode key)>;

    // An empty query restores the default (no key held).
    static void Set(Query query);
    static bool IsKeyDown(wxKeyCode key);
};
