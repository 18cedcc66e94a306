"""Numpy transcriptions of the per-cycle rows of the cycle waveform calculators (blood-pressure
beats, pressure-volume loops, action potentials, calcium transients) and their relaxation fits, with the synthetic
cycle shapes the checks draw them on; shared by the checks of the rows and of the modules'
passes."""
import csv
import math
import os

import numpy as np
from scipy.optimize import curve_fit

f32 = np.float32


def gauss(t, centre, width):
    return np.exp(-((t - centre) / width) ** 2)


def first_max(x, first, end):
    """The first index of the largest sample of [first, end) clamped to x; first when empty."""
    first = max(first, 0)
    end = min(end, len(x))
    if first >= end:
        return first
    return first + int(np.argmax(x[first:end]))


# Two least-squares fits of A exp(b t) + C to the same points (ours, scipy's) stop within this
# of each other, relative, where the points pin the constant loosely; the columns of rows that
# hold such a fit's Tau Logistic.
FIT_TOLERANCE = 1e-4
BP_FITTED_COLUMNS = {8 + 26 * c + 15 for c in range(4)}
PV_FITTED_COLUMNS = {24}
CA_FITTED_COLUMNS = {14}


def refined_decay(t, y, start):
    """b of the least-squares fit y = A exp(b t) + C from the estimate start (scipy's
    Levenberg-Marquardt), kept only when it converged to a decay at least as close to the
    points; start's b otherwise, and with fewer than four points."""
    if len(t) < 4:
        return start[1]

    def model(s, a, b, c):
        return a * np.exp(b * s) + c

    def squares(p):
        return float(np.sum((y - model(t, *p)) ** 2))

    try:
        with np.errstate(all="ignore"):
            p, _ = curve_fit(model, t, y, p0=start, method="lm", ftol=1e-15, xtol=1e-15, gtol=1e-15,
                             maxfev=100 * 4)
    except (RuntimeError, ValueError, OverflowError):
        return start[1]
    if np.all(np.isfinite(p)) and p[1] < 0 and squares(p) <= squares(start):
        return p[1]
    return start[1]


def relaxation(x, d, rate, minimum, first, end, floor, origin=0):
    """The collected samples and their three time constants (-1 when not fitted)."""
    shift = 2 * abs(minimum) if minimum < 0 else 0.0
    values, slopes = [], []
    s = max(first, origin)
    last = -1
    while s < end and s < len(x) and s - origin < len(d) and float(x[s]) > floor:
        values.append(float(x[s]) + shift)
        slopes.append(float(d[s - origin]) / 1000)
        last = s
        s += 1
    t = np.arange(1, len(values) + 1) * 1000.0 / float(rate)
    y = np.array(values)
    taus = [-1.0, -1.0, -1.0]
    if len(y) >= 2:
        if np.all(y > 0):
            taus[0] = -1 / np.polyfit(t, np.log(y), 1)[0]
        ends = (y[0] + y[-1]) / 2
        c = (np.sum(y * y) - np.sum(y) * ends) / (np.sum(y) - len(y) * ends)
        if np.all(y - c > 0):
            b, log_a = np.polyfit(t, np.log(y - c), 1)
            taus[1] = -1 / refined_decay(t, y, [math.exp(log_a), b, c])
        taus[2] = -1 / np.polyfit(y, np.array(slopes), 1)[0]
    taus = [v if math.isfinite(v) else -1.0 for v in taus]
    return last, len(values), taus


def reference_ecg():
    """Lead MLII of the reference recording (tests/data/ecg, 360 samples a second) in mV as
    float32, and the samples of its annotated beats (the rhythm notes "+" left out)."""
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "ecg")
    with open(os.path.join(folder, "mitbih-100-0-10min.csv")) as f:
        mlii = np.array([float(r["MLII_mV"]) for r in csv.DictReader(f)], dtype=f32)
    with open(os.path.join(folder, "mitbih-100-0-10min-annotations.csv")) as f:
        r_waves = [int(r["sample"]) for r in csv.DictReader(f) if r["symbol"] != "+"]
    return mlii, r_waves


def next_rise(detection, k, end, upper):
    """The first index from k on (end at the most) where detection is above upper."""
    while k < end and detection[k] <= upper:
        k += 1
    return k


def next_fall(detection, k, end, lower):
    """The first index from k on (end at the most) where detection is at lower or below."""
    while k < end and detection[k] > lower:
        k += 1
    return k


def lowest_point(data, w, e, m):
    """The earliest index of the lowest of data[w:e] when it is below data[w], else m."""
    best = data[w]
    for i in range(w, e):
        if data[i] < best:
            best, m = data[i], i
    return m


def find_min_indices(data, detection, count, upper, lower, start, stop):
    """The cycle boundaries: the lowest data point before each rise of detection above upper,
    searched up to where detection next falls to lower or below; only those strictly inside
    (start, stop) are kept."""
    first = max(start, 0)
    end = first + count
    if 0 <= stop < end:
        end = stop
    end = min(end, len(data))
    k = next_rise(detection, first, end, upper)
    if k >= end:
        return []
    found, w, m = [], first, first
    while k < end:
        e = next_fall(detection, k + 1, end, lower)
        m = lowest_point(data, w, e, m)
        if e < count and w <= m:
            if 0 < m and first < m < end:
                found.append(m)
            w = m = e
        k = next_rise(detection, e + 1, end, upper)
    return found


def setting(s, n):
    return s[n] if n < len(s) else 0.0


def bp_row(s, pressures, derivatives, ecg, d2, d4, rate, start, end, next_end):
    row = np.zeros(148)
    p = pressures[0]
    n = end - start
    if n < 2 or p is None or len(p) < end:
        return row
    r = f32(rate)
    use_ecg = ecg is not None and setting(s, 33) > 0 and len(ecg) > end
    d = derivatives[0]
    seg = p[start:end].astype(float)
    peak = start + int(np.argmax(seg))
    pmax, pmin, total = float(seg.max()), float(p[start]), float(np.sum(seg))
    dseg = d[start:end].astype(float)
    max_dp = max(0.0, float(dseg.max()))
    max_i = start + int(np.argmax(dseg)) if dseg.max() > 0 else start
    min_dp = min(0.0, float(dseg.min()))
    min_i = start + int(np.argmin(dseg)) if dseg.min() < 0 else start
    i_cand = first_max(d2, start, min(peak, len(d2)))
    c = first_max(p, end, min(next_end, len(p)))
    j_cand = first_max(d2, end, min(c, len(d2)))
    f = first_max(d4, peak, min(min_i, len(d4)))
    m = (f + peak) // 2
    es = f
    if f > m:
        k = f - 1
        while d4[k] > 0 and k > m:
            k -= 1
        es = k

    def ed_before(k):
        while k > start and k < len(d4) and d4[k] < 0:
            k -= 1
        return k + 1

    if use_ecg:
        ed = start + int(np.argmax(ecg[start:end]))
        next_ed, best = j_cand, ecg[end]
        for k in range(end, min(c, len(ecg))):
            if ecg[k] > best:
                best, next_ed = ecg[k], k
    else:
        ed, next_ed = ed_before(i_cand), ed_before(j_cand)
    lvedp = max(i_cand, ed)
    esp, edp = float(p[es]), float(p[ed])
    i = end
    while i > peak and i < len(d2) and d2[i] > 0:
        i -= 1
    notch = first_max(d2, peak, min(i, len(d2)))
    notch_p = float(p[notch])
    if setting(s, 5) == 0:
        level = notch_p
        k, lowest, low = notch - 1, notch, level
        while k > peak and p[k] <= level:
            if k == notch - 1 or p[k] < low:
                low, lowest = float(p[k]), k
            k -= 1
        k, highest, high = notch + 1, notch, level
        while k < i and p[k] >= level:
            if k == notch + 1 or p[k] > high:
                high, highest = float(p[k]), k
            k += 1
        es, esp, notch, notch_p = lowest, low, highest, high
    fill = next_ed
    for k in range(es, end):
        if p[k] <= edp:
            fill = k
            break
    ms = lambda samples: samples * 1000.0 / float(r)
    row[0] = 1
    row[1] = f32(start) / r
    row[2] = f32(60.0 * float(r) / n)
    row[3], row[4], row[5] = ms(min_i - lvedp), ms(j_cand - min_i), ms(j_cand - lvedp)
    row[6], row[7] = ms(fill - es), ms(next_ed - es)

    def shared(ch, pc, dc, b, esp_c, edp_c):
        base = 8 + 26 * ch
        peak_c, pmax_c, pmin_c, total_c, max_c, max_ic, min_c, min_ic = b
        row[base + 0], row[base + 1], row[base + 2], row[base + 3] = pmax_c, pmin_c, max_c, min_c
        row[base + 4] = total_c / n
        row[base + 5] = (pmax_c + 2 * pmin_c) / 3
        if pc[max_ic] != 0:
            row[base + 6] = max_c / float(pc[max_ic])
        if pc[min_ic] != 0:
            row[base + 7] = min_c / float(pc[min_ic])
        row[base + 8] = pmax_c - pmin_c
        row[base + 9], row[base + 10] = esp_c, edp_c
        row[base + 11] = float(f32(esp_c) - f32(edp_c)) if ch == 0 else esp_c - edp_c
        found_a = found_b = False
        k = peak_c - 1
        while k > start and not (found_a and found_b):
            if not found_a and pc[k] <= setting(s, 7 * ch + 3):
                row[base + 23], found_a = float(dc[k]), True
            if not found_b and pc[k] <= setting(s, 7 * ch + 4):
                row[base + 24], found_b = float(dc[k]), True
            k -= 1
        taus = [-1.0, -1.0, -1.0]
        if setting(s, 7 * ch + 5) == 1:
            taus = relaxation(pc, dc, r, pmin_c, max(1, min_ic), end, edp_c + setting(s, 7 * ch))[2]
        row[base + 14:base + 17] = taus

    shared(0, p, d, (peak, pmax, pmin, total, max_dp, max_i, min_dp, min_i), esp, edp)
    row[8 + 12], row[8 + 13] = float(p[lvedp]), notch_p
    row[8 + 18], row[8 + 19], row[8 + 25] = ms(peak - ed), ms(min_i - ed), ms(max_i - lvedp)
    row[8 + 21] = float(np.sum(p[lvedp:max_i].astype(float))) if max_i > lvedp else 0.0
    if min_i + 1 < end:
        relax_level = float(d[min_i]) * setting(s, 2) / 100
        mirsky = f32((float(p[min_i]) - pmin) * 0.5 + pmin)
        relaxed = halved = False
        for k in range(1, end - min_i):
            if not relaxed and d[min_i + k] > relax_level:
                row[8 + 22], relaxed = ms(k), True
            if not halved and p[min_i + k] < mirsky:
                row[8 + 17], halved = ms(k), True
    recovery = pmin + (pmax - pmin) * setting(s, 1) / 100
    k = peak + 1
    while k < end and p[k] > recovery:
        k += 1
    row[8 + 20] = ms(k - ed)
    for ch in (1, 2, 3):
        pc = pressures[ch]
        if pc is None or len(pc) < end or len(derivatives[ch]) < end:
            continue
        dc = derivatives[ch]
        segc, dsegc = pc[start:end].astype(float), dc[start:end].astype(float)
        pk = start + int(np.argmax(segc))
        # Extremes of the derivative from the sample at start, strictly.
        mx = start + int(np.argmax(dsegc))
        mn = start + int(np.argmin(dsegc))
        shared(ch, pc, dc, (pk, float(segc.max()), float(segc.min()), float(np.sum(segc)), float(dsegc.max()), mx,
                            float(dsegc.min()), mn), float(pc[es]), float(pc[ed]))
    row[139:148] = [es, ed, max_i, min_i, peak, start, notch, fill, next_ed]
    return row


BP_INDEX_COLUMNS = set(range(139, 148))


def pv_row(p, v, e, rate, start, end, limit, es_offset, es_rule, ed_offset):
    row = np.zeros(43)
    r = f32(rate)
    use_ecg = len(e) > end
    ps, vs = p[start:end].astype(float), v[start:end].astype(float)
    pmax, pmin, vmax, vmin = ps.max(), ps.min(), vs.max(), vs.min()
    ed_cand = start + int(np.argmax(e[start:end])) if use_ecg else start
    ratio_es = ratio_ed = start
    if pmax != pmin and vmax != vmin:
        a, b = 1 / (pmax - pmin), 1 / (vmax - vmin)
        dd = b * vs + (2 - vmax * b)
        ratio = np.where(dd > 0, (a * ps + (2 - pmax * a)) / np.where(dd > 0, dd, 1), np.nan)
        best, lowest = 0.0, 10000.0
        for k in range(len(ratio)):
            if dd[k] > 0:
                if ratio[k] > best:
                    best, ratio_es = ratio[k], start + k
                if ratio[k] < lowest:
                    lowest, ratio_ed = ratio[k], start + k
    k9 = float(f32(r) / f32(9))

    def slope(x):
        padded = np.concatenate([np.full(5, x[0]), x])
        return (((padded[3:-2] + padded[4:-1]) + padded[5:]) - ((padded[:-5] + padded[1:-4]) + padded[2:-3])) * k9

    dp, dv = slope(ps), slope(vs)

    def extreme(values, greater):
        best, at = 0.0, start
        for k, value in enumerate(values):
            if (value > best) if greater else (value < best):
                best, at = value, start + k
        return best, at

    max_dp, max_dpi = extreme(dp, True)
    min_dp, min_dpi = extreme(dp, False)
    _, max_dvi = extreme(dv, True)
    _, min_dvi = extreme(dv, False)
    power, _ = extreme(ps * dv, True)
    area = np.sum((vs[:-1] - vs[1:]) * (ps[:-1] + ps[1:]) / 2) + (vs[-1] - vs[0]) * (ps[0] + ps[-1]) / 2
    inside = lambda k: min(max(k, start), end - 1)
    max_dpi, min_dpi = inside(max_dpi - 3), inside(min_dpi - 3)
    es = {1: start + int(np.argmax(ps)), 2: min_dpi, 3: max_dpi}.get(es_rule, ratio_es - 1)
    es = inside(es + es_offset)
    ed = inside((ed_cand if use_ecg else ratio_ed) + ed_offset + (0 if use_ecg else 1))
    esp, edp, esv, edv = f32(p[es]), f32(p[ed]), f32(v[es]), f32(v[ed])
    hr = f32(60.0 * float(r) / (end - start))
    sv = abs(esv - edv)
    pwr = power * 0.000133
    row[0:20] = [1, (start + int(np.argmax(ps))) / float(r), hr, esp, edp, pmax, pmin, max_dp, min_dp, vmax, vmin,
                 esv, edv, sv, float(hr) * float(sv), float(sv) * 100.0 / float(edv) if edv != 0 else 0,
                 abs(area) * 0.000133, pwr, pwr / float(edv * edv) if edv * edv != 0 else 0,
                 float(esp) / float(sv) if sv != 0 else 0]
    row[26] = -1
    for k in range(es + 1, end):
        if p[k] <= esp * f32(0.5):
            row[26] = f32(k - es) * f32(1000) / r
            break
    last, _, taus = relaxation(p, dp, r, pmin, min_dpi, end, float(f32(edp + f32(limit))), origin=start)
    row[23:26] = taus
    row[27:31] = [p[max_dpi], p[inside(max_dvi - 3)], p[min_dpi], p[inside(min_dvi - 3)]]
    if es > ed:
        seg_p, seg_v = p[ed:es + 1].astype(float), v[ed:es + 1].astype(float)
        row[31] = abs(np.sum((seg_v[:-1] - seg_v[1:]) * (seg_p[:-1] + seg_p[1:]) / 2))
    row[32] = abs(area)
    row[33:42] = [es, ed, max_dpi, min_dpi, start + int(np.argmax(ps)), start + int(np.argmin(ps)),
                  start + int(np.argmax(vs)), start + int(np.argmin(vs)), max(last, 0)]
    return row


PV_INDEX_COLUMNS = set(range(33, 42))


def ventricular(t, period):
    """Filling, an atrial kick and a systolic wave whose fall is the relaxation."""
    phase = (t % period) / period
    return 5 + 1.5 * (1 - np.cos(2 * np.pi * phase)) + 4 * gauss(phase, 0.12, 0.04) + 110 * gauss(phase, 0.3, 0.08)


def arterial(t, period):
    """A systolic wave, a dicrotic wave after the notch, and the diastolic run-off."""
    phase = (t % period) / period
    return 78 + 45 * gauss(phase, 0.18, 0.07) + 9 * gauss(phase, 0.42, 0.035) + 6 * np.cos(2 * np.pi * phase)


def ecg_train(t, period):
    phase = (t % period) / period
    return gauss(phase, 0.06, 0.01) - 0.1 * gauss(phase, 0.3, 0.05)


def ap_row(s, x, d, rate, start, end):
    row = np.zeros(26)
    r = f32(rate)
    seg, dseg = x[start:end].astype(float), d[start:end].astype(float)
    peak = start + int(np.argmax(seg))
    top = float(seg.max())
    max_i = start + int(np.argmax(dseg))
    max_d = float(dseg.max())
    up = max_i
    while up > start and d[up] > 0:
        up -= 1
    edv = float(x[up])
    level10 = edv + (top - edv) / 10
    min_d, min_i = max_d, start
    k = peak
    while k < end and x[k] > level10:
        if d[k] < min_d:
            min_d, min_i = float(d[k]), k
        k += 1
    rep = min_i
    while rep < end and d[rep] < 0:
        rep += 1
    rep = min(rep, end - 1)
    plateau = float(x[rep:end].max())
    levels = [edv + (100 - setting(s, 2 + j)) * (top - edv) / 100 for j in range(3)]
    rec, back_edv, back_10 = [-1, -1, -1], -1, -1
    for k in range(peak, end):
        for j in range(3):
            if rec[j] < 0 and x[k] <= levels[j]:
                rec[j] = k
        if back_edv < 0 and x[k] <= edv:
            back_edv = k
        if back_10 < 0 and x[k] <= level10:
            back_10 = k
    dur_end = back_edv
    if dur_end < 0 and back_10 >= 0:
        dur_end = back_10
        while dur_end < end and d[dur_end] < 0:
            dur_end += 1
    ms = lambda samples: samples * 1000.0 / float(r)
    row[1:11] = [f32(start) / r, f32(end - start) / r, 60.0 * float(r) / (end - start), top, x[start], edv, plateau,
                 max_d, min_d, plateau - edv]
    for j in range(3):
        row[11 + j] = ms(rec[j] - up) if rec[j] >= 0 else 0
        row[22 + j] = rec[j]
    row[14] = ms(peak - up)
    row[15] = f32((dur_end - up) * 1000) / r if dur_end >= 0 else 0
    row[17:22] = [start, max_i, peak, min_i, up]
    row[25] = dur_end
    return row


def ca_row(x, d, rate, start, end, limit, level_a, level_b):
    row = np.zeros(24)
    r = f32(rate)
    seg, dseg = x[start:end].astype(float), d[start:end].astype(float)
    peak = start + int(np.argmax(seg))
    lo = float(x[start])
    max_d = max(0.0, dseg.max())
    max_i = start + int(np.argmax(dseg)) if dseg.max() > 0 else start
    min_d = min(0.0, dseg.min())
    min_i = start + int(np.argmin(dseg)) if dseg.min() < 0 else start
    interval = float(f32(1) / r)
    trapezoid = 0.0
    for k in range(start + 1, end):
        trapezoid += (float(x[k - 1]) + float(x[k])) * 0.5 * interval
    chord = (f32(x[start]) + f32(x[end - 1])) * f32(end - start) / (f32(2) * r)
    found_a = found_b = False
    for k in range(peak + 1, end):
        if not found_a and x[k] <= f32(level_a):
            row[17], found_a = d[k], True
        if not found_b and x[k] <= f32(level_b):
            row[18], found_b = d[k], True
    if min_i + 1 < end:
        half = f32((float(x[min_i]) - lo) * 0.5 + lo)
        for k in range(1, end - min_i):
            if x[min_i + k] < half:
                row[16] = k * 1000.0 / float(r)
                break
    taus = relaxation(x, d, r, lo, min_i, end, lo + float(f32(limit)))[2]
    ms = lambda samples: samples * 1000.0 / float(r)
    row[0:16] = [1, f32(start) / r, 60.0 * float(r) / (end - start), seg.max(), lo, max_d, min_d,
                 np.sum(seg) / (end - start), seg.max() - lo, ms(peak - start), ms(end - peak), ms(end - start),
                 trapezoid - float(chord)] + taus
    row[20:24] = [start, max_i, peak, min_i]
    return row


def seconds(samples, rate):
    """A count of points over the rate, the quotient taken in single precision."""
    return float(f32(samples) / f32(rate))


def find_max_vctr_indices(data, detection, count, upper, lower, start, stop):
    """The contraction peaks: the first largest data point of each stretch from the detection's
    rise to the upper threshold to its fall below the lower one, searched from the previous
    fall; only those strictly after start and before the end, each after the one before."""
    upper, lower = max(upper, lower), min(upper, lower)
    first = max(start, 0)
    end = first + count
    if 0 <= stop < end:
        end = stop
    end = min(end, len(data))
    k = first
    while k < end and detection[k] < upper:
        k += 1
    if k >= end:
        return []
    found, w, b, m = [], first, first, first
    while True:
        f = k
        while f < end and detection[f] >= lower:
            f += 1
        f = max(f, k + 1)
        best = f32(-1e9)
        for i in range(w, f):
            if data[i] > best:
                best, m = data[i], i
        if first < m < end and b < f and (not found or m > found[-1]):
            found.append(m)
            b = m
        g = f
        while g < end and detection[g] < upper:
            g += 1
        if g >= end:
            return found
        w, k = f, g


def moving_average(d, c):
    """The mean of the 2c + 1 points around each point; the c points at either end, and every
    point of a series of at most 2c points, copied. The extremes of the averaged points, from 0."""
    out = d.astype(f32).copy()
    n = len(d)
    if c <= 0:
        return out, max(0.0, float(out.max(initial=0))), min(0.0, float(out.min(initial=0)))
    if n <= 2 * c:
        return out, 0.0, 0.0
    sums = np.concatenate(([0.0], np.cumsum(d.astype(float))))
    inner = (sums[2 * c + 1:] - sums[:n - 2 * c]) / (2 * c + 1)
    out[c:n - c] = inner.astype(f32)
    return out, max(0.0, float(out[c:n - c].max())), min(0.0, float(out[c:n - c].min()))


def lc_start(f, d, peak, trough, h, level, fallback):
    k = peak - 1
    while k > trough and float(f[k]) - h > level:
        k -= 1
    for j in range(k - 1, trough, -1):
        if d[j] < 0:
            return j
    return fallback


def lc_start_after(f, d, previous, peak):
    """The start of the contraction peaking at peak over the lowest force from previous on."""
    fv = f.astype(float)
    h, trough = fv[peak], peak
    if peak > previous and fv[previous:peak].min() < h:
        trough = previous + int(np.argmin(fv[previous:peak]))
        h = fv[trough]
    return lc_start(f, d, peak, trough, h, (fv[peak] - h) / 10, trough)


def lc_row(s, f, d, rate, previous, peak, nxt):
    """The contraction whose peak is peak, searched from previous to the next peak; durations
    and areas in seconds."""
    row = np.zeros(19)
    if previous < 0 or nxt - previous < 2 or peak < previous or peak >= nxt or nxt >= len(f) or len(d) < nxt:
        return row
    fv = f.astype(float)
    top = fv[peak]
    begin = lc_start_after(f, d, previous, peak)
    # The next contraction's own start, over its own trough.
    next_begin = lc_start_after(f, d, peak, nxt)
    seg = d[begin:next_begin].astype(float)
    rise = (float(seg.max()), begin + int(np.argmax(seg))) if len(seg) else (np.finfo(float).min, begin)
    fall = (float(seg.min()), begin + int(np.argmin(seg))) if len(seg) else (np.finfo(float).max, begin)
    samples = max(int(float(f32(rate)) * setting(s, 2)), 0)
    first = max(0, begin - min(samples, begin))
    baseline = fv[first:begin + 1].mean()
    systole = fv[begin:peak].sum() + (fv[peak] - fv[begin]) / 2
    diastole = fv[peak:next_begin].sum() + (fv[next_begin] - fv[peak]) / 2
    r = float(f32(rate))
    period = seconds(next_begin - begin, rate)
    amp = top - baseline
    row[1] = seconds(begin, rate)
    row[2] = row[6] = period
    row[3] = 60 / period
    row[4] = (peak - begin) / r
    row[5] = (next_begin - peak) / r
    row[7] = amp
    row[8], row[9] = rise[0], fall[0]
    row[10] = amp * 60 / period
    row[11], row[12] = systole / r, diastole / r
    row[14], row[15], row[16], row[17], row[18] = rise[1], peak, fall[1], begin, next_begin
    return row


def resp_row(s, v, q, p, rate, start, end, search_end):
    """The breath [start, end), its apnoea sought up to search_end (-1 when its fall or rise is
    not found), the pressure columns only when the pressure holds the breath."""
    row = np.zeros(17)
    if start < 0 or end - start < 2 or len(v) < end or len(q) < end or search_end > len(v):
        return row
    vs, qs = v[start:end].astype(float), q[start:end].astype(float)
    peak = start + int(np.argmax(vs))
    vmax, vmin = vs.max(), vs.min()
    tidal = vmax - vmin
    r = float(f32(rate))
    breath_rate = 60.0 * r / (end - start)
    inspiration = float(f32(peak - start) / f32(rate))
    level = vmax * setting(s, 0) / 100
    fallen = next((k for k in range(peak, end) if v[k] < level), -1)
    risen = next((k for k in range(end, search_end) if v[k] > level), -1)
    row[0] = 1
    row[1] = seconds(start, rate)
    row[2] = breath_rate
    row[3] = breath_rate * tidal
    row[4] = tidal
    row[5], row[6] = qs.min(), qs.max()
    row[7] = inspiration
    row[8] = seconds(end - peak, rate)
    row[9] = inspiration * r / (end - start)
    row[10] = seconds(risen - fallen, rate) if fallen >= 0 and risen >= 0 else -1.0
    if len(p) < end:
        return row
    change = float(p[peak]) - float(p[start])
    if change != 0:
        row[11] = tidal / change
    iso = vmin + setting(s, 1) * tidal / 100
    first = next((k for k in range(start, end) if v[k] > iso), -1)
    second = next((k for k in range(first + 1, end) if v[k] < iso), -1) if first >= 0 else -1
    row[15], row[16] = first, second
    if first >= 0 and second >= 0:
        dp = float(p[second]) - float(p[first])
        dq = float(q[second]) - float(q[first])
        if dq != 0:
            row[12] = dp / dq
        if dp != 0:
            row[13] = dq / dp
    return row
