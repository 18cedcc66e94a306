// A window around the metabolic-cart panel that draws the channels' axis labels, and
// draws them again when the panel has changed what they show (a gas calibration).
#pragma once

class CAxisLabelsOwner
{
public:
    virtual ~CAxisLabelsOwner() = default;
    virtual void UpdateYAxisLabels() = 0;
};
