/*
 * Defines only the destructor, which has no members of this class to release.
 */
#include "CZvoOnlineMCToolBar.h"

CZvoOnlineMCToolBar::~CZvoOnlineMCToolBar() = default;
