/*
 * Holds only the destructor, which leaves the followed record alone.
 */
#include "CZvoOnlineBPToolBar.h"

CZvoOnlineBPToolBar::~CZvoOnlineBPToolBar() = default;
