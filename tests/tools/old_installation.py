#!/usr/bin/python3
"""Writes an older installation as DBF files with python-dbf, as an outside program would:
ten-character column names, names in any letter case, a double partner code, a column Zop does
not know, a deleted row and a password in the clear.

old_installation.py FOLDER [flat]    flat: every table at the top, as some older installations kept them
"""
import datetime
import os
import sys

import dbf


def table(path, structure, rows, deleted=()):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    t = dbf.Table(path, structure, codepage="cp1250", dbf_type="db3")
    t.open(dbf.READ_WRITE)
    for row in rows:
        t.append(row)
    for i in deleted:
        dbf.delete(t[i])
    t.close()


def main(root, flat):
    table(os.path.join(root, "PODA.DBF"),
          "naz_po C(30); davcna_st C(12); nicle N(3,0); pot_zop C(70); pot_common C(70)",
          [("Stara Trgovina", "SI12345678", 2, "C:\\ZOP\\2005", "C:\\ZOP\\COMMON")])
    common = root if flat else os.path.join(root, "common")
    table(os.path.join(common, "PART.dbf"),
          "sif_pp C(10); naz_pp C(30); davcna_st C(12); posta_pp N(4,0); opomba_x C(20); posta_pl_p N(4,0)",
          [("P1", "Prvi", "SI1", 4000, "stalna", 4000), ("P1", "Dvojnik", "", 1000, "", 0),
           ("P2", "Žabnik", "", 4260, "", 0)])
    table(os.path.join(common, "ARTI.DBF"),
          "sif_ar C(13); naz_ar C(30); sif_da C(4); pcena_ar N(19,2); st_atesta_ C(20); datum_ates D; opis M",
          [("A1", "Čaj", "1", 12.5, "AT-7", datetime.date(2005, 3, 4), "zelen"),
           ("A2", "Kava", "1", 3.1, "", None, "")])
    table(os.path.join(common, "upor.dbf"), "sif_up C(4); naz_up C(20); ges_up C(10); sto_up N(2,0)",
          [("1", "ANA", "GESLO", 5)])
    table(os.path.join(common, "DAVK.DBF"), "sif_da C(4); naz_da C(10); stopnja_da N(6,2)",
          [("1", "DDV 19", 19)])
    year = root if flat else os.path.join(root, "2005")
    table(os.path.join(year, "PREVPART.DBF"), "sif_dok N(10,0); sif_pp C(10); datum_dok D; znesek N(19,2)",
          [(1, "P1", datetime.date(2005, 5, 6), 100.25), (2, "P2", datetime.date(2005, 5, 7), 1)], deleted=[1])
    table(os.path.join(year, "prevarti.dbf"), "sif_dok N(10,0); sif_ar C(13); kolicina N(19,3)",
          [(1, "A1", 2.5)])
    table(os.path.join(year, "Stev.dbf"), "sif_tip C(4); sif_dok N(10,0)", [("PREV", 1)])


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2:] == ["flat"])
