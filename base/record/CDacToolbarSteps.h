// The increments of the stimulator strip's fields.
#pragma once

// The increments of the stimulator strip's spin fields and of the output-change bits, one
// set for all outputs of a document: the acquisition settings own it, every output's
// record shares it and stores it in its text.
struct CDacToolbarSteps
{
    float m_tb_freq_step = 1.0f; // Hz
    float m_tb_amp_step = 0.1f;  // amplitude units of the output
    float m_tb_time_step = 0.1f; // seconds
};
