#include "SimZvo560ZUnit.h"
#include "Zvo560Requests.h"

#include <memory>

SimZvo560ZUnit::SimZvo560ZUnit(uint16_t vendor, uint16_t product) : SimZvo560Unit(MODEL, vendor, product) {}

void SimZvo560ZUnit::RegisterSimulatedModel()
{
    RegisterModel(MODEL, zvo560::SYNC_FAMILY, [](int, uint16_t vendor, uint16_t product) {
        return std::make_shared<SimZvo560ZUnit>(vendor, product);
    });
}
