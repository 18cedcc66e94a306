"""Random fully parenthesised expressions: the expression parser against python3's floats.

+ - * / and unary minus must agree bit for bit; with functions and powers the result may
differ by one unit in the last place. Division by zero and the domain checks of log, sqrt,
asin and acos must give evaluation errors 1 to 4 (value 0) in the order python meets them.
"""
import math
import random
import sys

from fitprobe_client import ask, number

LETTERS = "ABCDEFGHT"


class EvalError(Exception):
    def __init__(self, code):
        super().__init__(code)
        self.code = code


def c_function(name, v):
    """The C library's result where python's math raises for a finite answer of C."""
    if name == "log" and v <= 0:
        raise EvalError(3)
    if name == "sqrt" and v < 0:
        raise EvalError(2)
    if name in ("asin", "acos") and (v < -1 or v > 1):
        raise EvalError(4)
    if name in ("ceil", "floor"):
        return float(getattr(math, name)(v)) if math.isfinite(v) else v
    if name in ("sin", "cos", "tan") and math.isinf(v):
        return math.nan
    if name == "abs":
        return math.fabs(v)
    try:
        return getattr(math, name)(v)
    except OverflowError:
        return math.copysign(math.inf, v) if name == "sinh" else math.inf


def c_pow(a, b):
    try:
        return math.pow(a, b)
    except OverflowError:
        return math.inf
    except ValueError:
        return math.inf if a == 0 else math.nan


def constant(rng):
    kind = rng.random()
    if kind < 0.5:
        v = round(rng.uniform(0, 10), rng.randint(0, 4))
    elif kind < 0.8:
        v = rng.uniform(0, 1) * 10 ** rng.randint(-8, 8)
    else:
        v = float(rng.randint(0, 3))  # zeros make divisions by zero
    text = rng.choice([repr(v), v.hex()]) if kind >= 0.5 else repr(v)
    return text, float(text) if not text.startswith("0x") else float.fromhex(text)


class Generator:
    def __init__(self, rng, functions):
        self.rng = rng
        self.functions = functions

    def expr(self, depth, values):
        rng = self.rng
        if depth == 0 or rng.random() < 0.25:
            if rng.random() < 0.5:
                i = rng.randrange(len(LETTERS))
                return LETTERS[i], lambda: values[i]
            text, v = constant(rng)
            if rng.random() < 0.3:
                return "(-" + text + ")", lambda: -v
            return text, lambda: v
        roll = rng.random()
        if self.functions and roll < 0.25:
            name = rng.choice(["abs", "exp", "ceil", "floor", "log", "sqrt", "sin", "cos", "tan", "asin", "acos",
                               "atan", "sinh", "cosh", "tanh"])
            text, f = self.expr(depth - 1, values)
            return "%s(%s)" % (name, text), lambda: c_function(name, f())
        if roll < 0.35:
            text, f = self.expr(depth - 1, values)
            return "(-%s)" % text, lambda: -f()
        if self.functions and roll < 0.45:
            base, fb = self.expr(depth - 1, values)
            exponent, fe = constant(rng)
            return "(abs(%s)^%s)" % (base, exponent), lambda: c_pow(abs(fb()), fe)
        op = rng.choice("+-*/")
        left, fl = self.expr(depth - 1, values)
        right, fr = self.expr(depth - 1, values)

        def apply():
            a = fl()
            b = fr()
            if op == "+":
                return a + b
            if op == "-":
                return a - b
            if op == "*":
                return a * b
            if b == 0:
                raise EvalError(1)
            return a / b

        return "(%s%s%s)" % (left, op, right), apply


def sprinkle_blanks(rng, text):
    out = []
    for ch in text:
        if rng.random() < 0.1:
            out.append(rng.choice([" ", "\t", "  "]))
        out.append(ch)
    return "".join(out)


def same(expected, got, ulps):
    if math.isnan(expected):
        return math.isnan(got)
    if expected == got:
        return True
    if ulps == 0 or math.isinf(expected) or math.isinf(got):
        return False
    return abs(expected - got) <= ulps * math.ulp(expected)


def main():
    rng = random.Random(20240611)
    cases = []
    for functions in (False, True):
        gen = Generator(rng, functions)
        for _ in range(3000):
            values = [rng.uniform(-5, 5) for _ in LETTERS]
            if rng.random() < 0.1:
                values[rng.randrange(len(values))] = 0.0
            text, f = gen.expr(rng.randint(1, 6), values)
            try:
                expected, error = f(), 0
            except EvalError as e:
                expected, error = 0.0, e.code
            cases.append((sprinkle_blanks(rng, text), values, expected, error, 1 if functions else 0))

    requests = ["eval %s %s | %s" % (LETTERS, " ".join(v.hex() for v in values), text)
                for text, values, _, _, _ in cases]
    answers = ask(requests)
    failures = 0
    errors_seen = set()
    for (text, values, expected, error, ulps), answer in zip(cases, answers):
        parse, got_error, got = int(answer[0]), int(answer[1]), number(answer[2])
        ok = parse == -1 and got_error == error and same(expected, got, ulps)
        errors_seen.add(error)
        if not ok:
            failures += 1
            if failures <= 10:
                print("MISMATCH %r values %r: expected %r (error %d), got parse %d error %d value %r"
                      % (text, values, expected, error, parse, got_error, got))
    print("%d expressions, evaluation errors met: %s" % (len(cases), sorted(errors_seen)))
    if not {0, 1, 2, 3, 4} <= errors_seen:
        print("the generator met too few of the evaluation errors")
        return 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
