"""Synthetic electroretinogram sweeps for the outside checks of the ERG analysis."""
import numpy as np

f32 = np.float32


def synthetic_sweep(rng, rate, n, offset, a, b, op, op_hz):
    """n samples at rate: a level `offset`, an a-wave trough `a` deep at 25 ms, a b-wave peak `b`
    high at 80 ms, oscillatory wavelets of amplitude `op` at op_hz around 55 ms and noise."""
    t = np.arange(n) * 1000.0 / rate
    x = (offset - a * np.exp(-((t - 25.0) / 4.0) ** 2) + b * np.exp(-((t - 80.0) / 9.0) ** 2)
         + op * np.sin(2 * np.pi * op_hz * t / 1000.0) * np.exp(-((t - 55.0) / 12.0) ** 2)
         + 0.3 * rng.standard_normal(n))
    return x.astype(f32)
