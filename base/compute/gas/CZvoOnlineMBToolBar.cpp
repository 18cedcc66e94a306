/*
 * Defines the destructor out of line; the class adds no state of its own.
 */
#include "CZvoOnlineMBToolBar.h"

CZvoOnlineMBToolBar::~CZvoOnlineMBToolBar() = default;
