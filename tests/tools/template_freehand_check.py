"""Outside check of the template set-up's freehand move: each file holds one move per line
group, "x0 n delta N" and then the N offsets the band holds after the move on offsets that
were all 0. Offset i must be delta * exp(-(i - x0)^2 / (2 n^2)) within float tolerance."""
import math
import sys


def main(paths):
    errors = []
    worst = 0.0
    moves = 0
    for path in paths:
        with open(path, encoding="utf-8") as f:
            lines = [line.split() for line in f if line.strip()]
        for k in range(0, len(lines), 2):
            x0, n, delta, count = float(lines[k][0]), float(lines[k][1]), float(lines[k][2]), int(lines[k][3])
            stored = [float(v) for v in lines[k + 1]]
            moves += 1
            if len(stored) != count:
                errors.append("%s: %d offsets for N = %d" % (path, len(stored), count))
                continue
            for i, value in enumerate(stored):
                wanted = delta * math.exp(-((i - x0) ** 2) / (2 * n * n))
                diff = abs(value - wanted)
                worst = max(worst, diff)
                if diff > 1e-6 * max(1.0, abs(delta)):
                    errors.append("%s: x0 %g n %g delta %g: offset %d is %.9g, wanted %.9g" %
                                  (path, x0, n, delta, i, value, wanted))
                    break
    print("%d moves, largest difference %.3g" % (moves, worst))
    for line in errors:
        print(line)
    return 1 if errors or moves == 0 else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
