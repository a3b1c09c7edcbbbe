"""Checks lines 'a b sum difference product quotient' against Python's decimal module."""
import sys
from decimal import Decimal, getcontext, ROUND_HALF_UP

getcontext().prec = 120
bad = 0
for number, line in enumerate(open(sys.argv[1]), 1):
    a, b, s, d, p, q = (Decimal(x) for x in line.split())
    expect_q = (a / b).quantize(Decimal(1).scaleb(q.as_tuple().exponent), rounding=ROUND_HALF_UP)
    def kept(got, exact):
        # Results wider than the 37 digits kept are rounded half away from zero at the last kept digit.
        return exact.quantize(Decimal(1).scaleb(got.as_tuple().exponent), rounding=ROUND_HALF_UP)
    for name, got, want in (("sum", s, kept(s, a + b)), ("difference", d, kept(d, a - b)),
                            ("product", p, kept(p, a * b)), ("quotient", q, expect_q)):
        if len((a * b).as_tuple().digits) <= 37 and name == "product" and got != a * b:
            want = a * b
        if got != want:
            bad += 1
            if bad < 10:
                print(f"line {number}: {name} of {a} and {b}: got {got}, want {want}")
print(f"{bad} wrong")
sys.exit(1 if bad else 0)
