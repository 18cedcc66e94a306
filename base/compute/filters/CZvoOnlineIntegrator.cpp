/*
 * Sets up the online integral; m_integrator must stay declared before m_baseline_samples, which is
 * initialised from it.
 */
#include "CZvoOnlineIntegrator.h"

CZvoOnlineIntegrator::CZvoOnlineIntegrator(CCompChannelSettings* settings)
    : CZvoOnlineGenericFn(settings), m_integrator(CZvoIntegrator::FromDefinition(*settings)),
      m_baseline_samples(m_integrator.m_baseline_samples), m_baseline(0.0), m_baseline_count(0)
{
}

CZvoOnlineIntegrator::~CZvoOnlineIntegrator() = default;
