// The wired recorders as the program drives them, for the harness of their replies over USB
// and for the writer of its seeds: the unit at bus position 0 made by the factory (opened,
// identified, its own set-up read: offsets, trims, firmware blocks, read-backs), a recording
// of every analog input prepared, and the stop.
#pragma once

#include "ModuleHostSession.h"
#include "SimWiredUnit.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

namespace zvofuzz {

// Every model with a driver and a simulated unit that the USB model table can give ids, but
// the hosts of wireless modules (their harness drives them further) and the playback device
// (no USB), in ascending order.
inline const std::vector<int>& WiredModels()
{
    static const std::vector<int> models = [] {
        constexpr int PLAYBACK_MODEL = 47;
        constexpr int HIGHEST_MODEL = 600;
        std::vector<int> found;
        for (int model = 0; model <= HIGHEST_MODEL; ++model) {
            const bool host = std::find(std::begin(MODULE_HOST_MODELS), std::end(MODULE_HOST_MODELS), model) !=
                              std::end(MODULE_HOST_MODELS);
            uint16_t vendor = 0;
            uint16_t product = 0;
            if (!host && model != PLAYBACK_MODEL && CDeviceFactory::HasDriver(model) &&
                SimWiredUnit::HasModel(model) && SimWiredUnit::IdsOf(model, vendor, product))
                found.push_back(model);
        }
        return found;
    }();
    return models;
}

inline void DriveWiredUnit(int model)
{
    const std::unique_ptr<CDevice> device = CDeviceFactory::CreateDevice(model, 0);
    if (!device || device->m_model != model)
        return;
    PrepareEveryChannel(*device);
    device->Stop();
}

} // namespace zvofuzz
