"""The code of 2000 worked in Python's doubles, in the order the commands
compute it, and the exact rounding of their outputs: what the tests of
windload pressure and windload building compare the programs' digits with."""

import csv
import decimal
import io
import math

# Zb, ZG, alpha, Gf up to 10 m and from 40 m.
TERRAINS = {"I": (5, 250, 0.10, 2.0, 1.8), "II": (5, 350, 0.15, 2.2, 2.0),
            "III": (5, 450, 0.20, 2.5, 2.1), "IV": (10, 550, 0.27, 3.1, 2.3)}


def csv_rows(output):
    """The records of CSV output; the reader takes CR LF as the record end."""
    return list(csv.reader(io.StringIO(output.decode("ascii"), newline="")))


def rounded(value, decimals, rounding=decimal.ROUND_HALF_EVEN):
    """The exact value of a binary real rounded to `decimals` decimals."""
    return str(decimal.Decimal(value).quantize(decimal.Decimal(1).scaleb(-decimals), rounding=rounding))


def metres(hundredths):
    """A length as the commands write it: "12.50"."""
    return f"{hundredths // 100}.{hundredths % 100:02}"


def factors(hundredths, terrain, v0):
    """Er, Gf, E and q at a height of `hundredths`."""
    zb, zg, alpha, gf_low, gf_high = TERRAINS[terrain]
    h = hundredths / 100
    er = 1.7 * math.pow(max(h, zb) / zg, alpha)
    gf = gf_low if h <= 10 else gf_high if h >= 40 else gf_low + (gf_high - gf_low) / 30 * (h - 10)
    e = er * er * gf
    return er, gf, e, 0.6 * e * (v0 * v0)
