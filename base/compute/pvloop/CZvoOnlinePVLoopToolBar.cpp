/*
 * Defines only the destructor; the base class receives the record and the index.
 */
#include "CZvoOnlinePVLoopToolBar.h"

CZvoOnlinePVLoopToolBar::~CZvoOnlinePVLoopToolBar() = default;
