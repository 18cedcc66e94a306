"""Numpy transcriptions of the per-cycle rows of the cycle waveform calculators (blood-pressure
beats, action potentials, calcium transients) and their relaxation fits, with the synthetic
cycle shapes the checks draw them on; shared by the checks of the rows and of the modules'
passes."""
import math

import numpy as np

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
            taus[1] = -1 / np.polyfit(t, np.log(y - c), 1)[0]
        taus[2] = -1 / np.polyfit(y, np.array(slopes), 1)[0]
    taus = [v if math.isfinite(v) else -1.0 for v in taus]
    return last, len(values), taus


def find_min_indices(data, detection, count, upper, lower, start, stop):
    """The cycle boundaries: the lowest data point before each rise of detection above upper,
    searched up to where detection next falls to lower or below; only those strictly inside
    (start, stop) are kept."""
    first = max(start, 0)
    end = first + count
    if 0 <= stop < end:
        end = stop
    end = min(end, len(data))
    k = first
    while k < end and detection[k] <= upper:
        k += 1
    if k >= end:
        return []
    found, w, m = [], first, first
    while k < end:
        e = k + 1
        while e < end and detection[e] > lower:
            e += 1
        best = data[w]
        for i in range(w, e):
            if data[i] < best:
                best, m = data[i], i
        if e < count and m > 0 and w <= m:
            if first < m < end:
                found.append(m)
            w = m = e
        k = e + 1
        while k < end and detection[k] <= upper:
            k += 1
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
