#include "SimPO2Unit.h"

SimPO2Unit::SimPO2Unit(uint16_t vendor, uint16_t product) : SimDLKUnit(MODEL, vendor, product) {}

void SimPO2Unit::RegisterSimulatedModel()
{
    RegisterUnits<SimPO2Unit>({MODEL}, -1);
}
