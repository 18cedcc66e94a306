// The display window over the recorded data.
#include "CDataModule.h"

int CDataModule::SetDisplayTime(double& /*display_start_time*/, double& /*dspl_time*/, float& /*speed*/)
{
    return BASE_CLASS_FUNCTION;
}

int CDataModule::OnDisplayAllData(double& /*start*/, double& /*dspl_time*/, long /*max_display_length*/,
                                  long /*max_online_length*/)
{
    return BASE_CLASS_FUNCTION;
}
