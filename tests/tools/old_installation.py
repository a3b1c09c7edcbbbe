#!/usr/bin/python3
"""Writes an older installation as DBF files with python-dbf, as an outside program would:
ten-character column names, names in any letter case, a double partner code, a column Zop does
not know, a deleted row and a password in the clear.

old_installation.py FOLDER [flat] [whole]
    flat: every table at the top, as some older installations kept them
    whole: partners, articles and receipts also carry every other column their version had, so that
           the double partner code is all the upgrades find
"""
import datetime
import os
import sys

import dbf

SCHEMA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "books", "schema")


def declared(name):
    """The columns of a table as its version declared them: those the upgrades add left out."""
    out, inside = [], False
    for schema in sorted(os.listdir(SCHEMA)):
        if not schema.endswith(".schema"):
            continue
        for line in open(os.path.join(SCHEMA, schema), encoding="utf-8"):
            words = line.split("#")[0].split()
            if line.startswith("table "):
                inside = words[1] == name
            elif inside and len(words) >= 2 and words[0] != "tag" and "upgrade" not in words:
                out.append((words[0][:10], words[1].replace("N(4)", "N(4,0)").replace("N(10)", "N(10,0)")))
    return out


def widened(structure, name, whole):
    if not whole:
        return structure
    have = [f.split()[0].lower() for f in structure.split(";")]
    extra = ["%s %s" % (c, t) for c, t in declared(name) if c.lower() not in have]
    return "; ".join([structure] + extra)


def table(path, structure, rows, deleted=()):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    t = dbf.Table(path, structure, codepage="cp1250", dbf_type="db3")
    t.open(dbf.READ_WRITE)
    for row in rows:
        t.append(row)
    for i in deleted:
        dbf.delete(t[i])
    t.close()


def main(root, flat, whole):
    table(os.path.join(root, "PODA.DBF"),
          "naz_po C(30); davcna_st C(12); nicle N(3,0); pot_zop C(70); pot_common C(70)",
          [("Stara Trgovina", "SI12345678", 2, "C:\\ZOP\\2005", "C:\\ZOP\\COMMON")])
    common = root if flat else os.path.join(root, "common")
    table(os.path.join(common, "PART.dbf"),
          widened("sif_pp C(10); naz_pp C(30); davcna_st C(12); posta_pp N(4,0); opomba_x C(20); "
                  "posta_pl_p N(4,0)", "part", whole),
          [("P1", "Prvi", "SI1", 4000, "stalna", 4000), ("P1", "Dvojnik", "", 1000, "", 0),
           ("P2", "Žabnik", "", 4260, "", 0)])
    table(os.path.join(common, "ARTI.DBF"),
          widened("sif_ar C(13); naz_ar C(30); sif_da C(4); pcena_ar N(19,2); st_atesta_ C(20); datum_ates D; "
                  "opis M", "arti", whole),
          [("A1", "Čaj", "1", 12.5, "AT-7", datetime.date(2005, 3, 4), "zelen"),
           ("A2", "Kava", "1", 3.1, "", None, "")])
    table(os.path.join(common, "upor.dbf"), "sif_up C(4); naz_up C(20); ges_up C(10); sto_up N(2,0)",
          [("1", "ANA", "GESLO", 5)])
    table(os.path.join(common, "DAVK.DBF"), "sif_da C(4); naz_da C(10); stopnja_da N(6,2)",
          [("1", "DDV 19", 19)])
    year = root if flat else os.path.join(root, "2005")
    table(os.path.join(year, "PREVPART.DBF"),
          widened("sif_dok N(10,0); sif_pp C(10); datum_dok D; znesek N(19,2)", "prevpart", whole),
          [(1, "P1", datetime.date(2005, 5, 6), 100.25), (2, "P2", datetime.date(2005, 5, 7), 1)], deleted=[1])
    table(os.path.join(year, "prevarti.dbf"),
          widened("sif_dok N(10,0); sif_ar C(13); kolicina N(19,3)", "prevarti", whole),
          [(1, "A1", 2.5)])
    table(os.path.join(year, "Stev.dbf"), "sif_tip C(4); sif_dok N(10,0)", [("PREV", 1)])


if __name__ == "__main__":
    main(sys.argv[1], "flat" in sys.argv[2:], "whole" in sys.argv[2:])
