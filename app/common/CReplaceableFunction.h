// The functions the program reaches the outside world through (printer, browser, the
// executable's path), which the tests replace.
#pragma once

#include <utility>

// Puts `replacement` in the place of the function `held`, or `standard` again when the
// replacement is empty; the function held before.
template <class Function> Function ReplaceFunction(Function& held, Function replacement, const Function& standard)
{
    Function before = std::move(held);
    held = replacement ? std::move(replacement) : standard;
    return before;
}
