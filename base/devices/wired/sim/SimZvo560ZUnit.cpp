/*
 * Runs the SimZvo560Unit simulation under this class's own model code, registered in the same
 * synchronisation family.
 */
#include "SimZvo560ZUnit.h"
#include "Zvo560Requests.h"

SimZvo560ZUnit::SimZvo560ZUnit(uint16_t vendor, uint16_t product) : SimZvo560Unit(MODEL, vendor, product) {}

void SimZvo560ZUnit::RegisterSimulatedModel()
{
    RegisterUnits<SimZvo560ZUnit>({MODEL}, zvo560::SYNC_FAMILY);
}
