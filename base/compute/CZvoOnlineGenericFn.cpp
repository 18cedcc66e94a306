#include "CZvoOnlineGenericFn.h"

CZvoOnlineGenericFn::~CZvoOnlineGenericFn() = default;
