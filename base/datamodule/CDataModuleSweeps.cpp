// Sweeps shown one at a time in the scope modes.
#include "CDataModule.h"

int CDataModule::SetDisplaySweep(int& /*sweep*/, double& /*start*/, double& /*dspl_time*/, float& /*speed*/)
{
    return BASE_CLASS_FUNCTION;
}
