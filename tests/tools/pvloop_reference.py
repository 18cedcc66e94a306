"""The synthetic occlusion run the pressure-volume loop module's outside checks share: a
time-varying elastance ventricle with known Emax, V0 and EDPVR, a steady heart rate,
end-diastolic volumes falling beat by beat and an ECG whose R wave stands at end-diastole;
and the probe's text of a series."""
import numpy as np

from cycle_row_reference import f32
from zvoprobe import counted

RATE = 1000.0
PERIOD = 400  # points: 150 beats per minute
BEATS = 14
EMAX, V0 = 2.5, 10.0  # mmHg/uL, uL
EDPVR_A, EDPVR_B = 0.6, 0.03  # P = A (exp(B (V - V0)) - 1)
EA = 2.0  # arterial elastance, mmHg/uL
EDV0, EDV_STEP = 120.0, 3.0
P_RANGE, V_RANGE = (150.0, 0.0), (150.0, 0.0)


def occlusion_run(rng):
    """Pressure, volume and ECG of BEATS beats, the display starting 100 points into the first.
    Each beat: isovolumic contraction, ejection to the end-systolic volume the ESPVR and the
    arterial elastance give, isovolumic relaxation, filling to the next end-diastolic volume."""
    n = BEATS * PERIOD
    i = np.arange(n) + 100
    beat = i // PERIOD
    phase = (i % PERIOD) / PERIOD
    edv = EDV0 - EDV_STEP * beat
    esv = (EA * edv + EMAX * V0) / (EA + EMAX)
    next_edv = edv - EDV_STEP
    eject = np.clip((phase - 0.12) / 0.28, 0, 1)
    fill = np.clip((phase - 0.55) / 0.4, 0, 1)
    volume = np.where(phase < 0.5, edv - (edv - esv) * (1 - np.cos(np.pi * eject)) / 2,
                      esv + (next_edv - esv) * (1 - np.cos(np.pi * fill)) / 2)
    active = np.where(phase < 0.5, np.sin(np.pi * np.clip(phase / 0.4, 0, 1) / 2) ** 3, 0.0)
    active = np.where((phase >= 0.4) & (phase < 0.55), np.cos(np.pi * (phase - 0.4) / 0.3) ** 2, active)
    passive = EDPVR_A * (np.exp(EDPVR_B * (volume - V0)) - 1)
    pressure = active * EMAX * (volume - V0) + (1 - active) * passive
    pressure = pressure + 0.05 * rng.standard_normal(n)
    volume = volume + 0.02 * rng.standard_normal(n)
    ecg = np.exp(-((phase - 0.01) / 0.004) ** 2) + np.exp(-((phase - 1.01) / 0.004) ** 2)
    return pressure.astype(f32), volume.astype(f32), (ecg + 0.01 * rng.standard_normal(n)).astype(f32)


def fraction(x, top, bottom):
    with np.errstate(divide="ignore", invalid="ignore"):
        return ((x.astype(float) - bottom) / (top - bottom)).astype(f32)


def series_text(p, ps, v, vs, e):
    return "%s %s %s %s %s" % (counted(p), counted(ps), counted(v), counted(vs), counted(e) if e is not None else "0")
