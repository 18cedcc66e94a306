/*
 * Defines only the destructor; the stress formula is inline in the class.
 */
#include "CZvoOnlinePVLStressData.h"

CZvoOnlinePVLStressData::~CZvoOnlinePVLStressData() = default;
