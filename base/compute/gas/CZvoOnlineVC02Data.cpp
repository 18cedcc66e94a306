/*
 * Holds only construction and destruction; the evaluation is inherited from the generic evaluator.
 */
#include "CZvoOnlineVC02Data.h"

CZvoOnlineVC02Data::CZvoOnlineVC02Data(CCompChannelSettings* settings) : CZvoOnlineGenericFn(settings) {}

CZvoOnlineVC02Data::~CZvoOnlineVC02Data() = default;
