#!/usr/bin/python3
"""Independent DBF reader and writer for the tests, as JSON on standard output.

dump FILE        what dbfread reads (the code page from the file's language byte)
make FILE KIND   a table written by python-dbf (KIND: db3, fp, vfp), and what was written
"""
import datetime
import decimal
import json
import sys


def text(value, decimals):
    if value is None:
        return None
    if isinstance(value, bool):
        return value
    if isinstance(value, (int, decimal.Decimal)):
        return format(decimal.Decimal(value), f".{decimals}f")
    if isinstance(value, float):
        return format(value, f".{decimals}f")
    if isinstance(value, (datetime.date, datetime.datetime)):
        return value.isoformat()
    if isinstance(value, bytes):
        return value.hex()
    return value


def dump(path):
    from dbfread import DBF

    table = DBF(path, char_decode_errors="strict", ignore_missing_memofile=False)
    fields = [f for f in table.fields if f.type != "0"]

    def row(r):
        return [text(r[f.name], f.decimal_count) for f in fields]

    print(json.dumps({
        "encoding": table.encoding,
        "fields": [[f.name.lower(), f.type, f.length, f.decimal_count] for f in fields],
        "rows": [row(r) for r in table],
        "deleted": [row(r) for r in table.deleted],
    }))


def make(path, kind):
    import dbf

    structure = "naz C(20); kol N(12,3); dat D; ok L; opis M"
    rows = [
        ("Čaša in žlica", decimal.Decimal("1234.567"), datetime.date(2024, 2, 29), True, "Opomba: ščž ŠČŽ ćĆ đĐ"),
        ("", decimal.Decimal("-0.5"), None, False, ""),
        ("Đuro", decimal.Decimal("0"), datetime.date(1999, 12, 31), False, "vrstica 1\r\nvrstica 2"),
    ]
    if kind == "vfp":
        structure += "; cel I; zne Y; dvo B; cas T"
        extra = [
            (-7, decimal.Decimal("12.3456"), 2.25, datetime.datetime(2024, 1, 2, 3, 4, 5)),
            (0, decimal.Decimal("0"), 0.0, None),
            (-2147483647, decimal.Decimal("-92233720368547.5807"), -1.5, datetime.datetime(1999, 12, 31, 23, 59, 59)),
        ]
        rows = [r + e for r, e in zip(rows, extra)]
    table = dbf.Table(path, structure, codepage="cp1250", dbf_type=kind)
    table.open(mode=dbf.READ_WRITE)
    for r in rows:
        table.append(r)
    dbf.delete(table[1])
    table.close()
    decimals = {"kol": 3, "zne": 4, "dvo": 2, "cel": 0}
    names = [s.split()[0] for s in structure.split(";")]
    out = []
    for r in rows:
        values = []
        for name, v in zip(names, r):
            if name == "cas" and v is not None:
                v = v.isoformat()
            values.append(text(v, decimals.get(name, 0)))
        out.append(values)
    print(json.dumps({"fields": names, "rows": out, "deleted": [1]}))


if __name__ == "__main__":
    if sys.argv[1] == "dump":
        dump(sys.argv[2])
    else:
        make(sys.argv[2], sys.argv[3])
