#include "CTevraDev.h"

float CTevraDev::m_acquisition_speed = 100.0f;
