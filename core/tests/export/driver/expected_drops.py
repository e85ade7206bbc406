#!/usr/bin/env python3
"""Works out, independently of the C++ code, which samples the duplicate-frame removal drops for the
cases of DuplicateFramesTest.cpp. Run it and compare its lines with the table in the test."""
import math

CASES = {
    "NoRepeats": ([0, 1, 2, 3], [1000, 1040, 1080, 1120]),
    "NearerKept": ([0, 1, 1, 2, 3], [1000, 1040, 1062, 1080, 1120]),
    "LaterNearerKept": ([0, 1, 1, 2, 3], [1000, 1018, 1041, 1080, 1120]),
    "TieKeepsFirst": ([0, 1, 1, 2, 3], [1000, 1030, 1050, 1080, 1120]),
    "ThreeForOneFrame": ([0, 1, 2, 2, 2, 3], [1000, 1040, 1061, 1079, 1100, 1120]),
    "EveryFrameRepeated": ([0, 0, 1, 1, 2, 2], [1000, 1013, 1041, 1052, 1068, 1081]),
    "RepeatsBelowReference": ([5, 5, 6, 7, 7, 8], [1000, 985, 1040, 1080, 1097, 1120]),
    "PhaseDecides": ([0, 1, 2, 2, 3, 4], [1012, 1040, 1078, 1098, 1120, 1160]),
    "JitteredGrid": ([0, 1, 2, 2, 3, 4, 4], [1015, 1055, 1087, 1096, 1135, 1163, 1175]),
    "RepeatBeforeMidnight": ([2159998, 2159999, 2159999, 2160000, 2160001], [1000, 1040, 1062, 1080, 1120]),
    "Empty": ([], []),
}
FREQUENCY = 25.0


def estimate_phase(arrivals, frequency, reference):
    period = 1000.0 / frequency
    half = period * 0.5
    step, phase, best, best_cost, previous = half, 0.0, 0.0, None, 0.0
    for iteration in range(1, 31):
        cost = 0.0
        for arrival in arrivals:
            m = float(arrival - reference) + phase
            below = math.floor(m / period)
            d = min(m - below * period, (below + 1) * period - m)
            cost += (d / half) ** 2
        if best_cost is None or cost < best_cost:
            best_cost, best = cost, phase
        else:
            step, phase = -step, best
        step *= 0.5
        phase += step
        rounded = round_half_away(100.0 * phase) / 100.0
        if rounded == previous:
            break
        previous = rounded
    return best


def round_half_away(x):
    return math.floor(x + 0.5) if x >= 0 else -math.floor(-x + 0.5)


def drops(frames, arrivals):
    first, repeated = {}, {}
    for index, frame in enumerate(frames):
        if frame in first:
            repeated.setdefault(frame, [first[frame]]).append(index)
        else:
            first[frame] = index
    if not repeated:
        return []
    singles = [f for f in first if f not in repeated]
    reference = first[min(singles)] if singles else 0
    period = 1000.0 / FREQUENCY
    phase = int(round_half_away(estimate_phase(arrivals, FREQUENCY, arrivals[reference])))
    result = []
    for frame in sorted(repeated):
        expected = arrivals[reference] + int(float(frame - frames[reference]) * period)
        indexes = repeated[frame]
        distances = [abs(expected - (arrivals[k] + phase)) for k in indexes]
        kept = indexes[distances.index(min(distances))]
        result += [k for k in indexes if k != kept]
    return result


for name, (frames, arrivals) in CASES.items():
    print(f"{name}: drops {drops(frames, arrivals)}")
