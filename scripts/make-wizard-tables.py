#!/usr/bin/python3
"""Writes the GS1-128 wizard's dBase III tables under resources/System/DB:

  AI.dbf   the application identifiers of resources/GS1AITable.txt, with the entry panel
           each one is entered with
  Iso.dbf  the ISO 3166 countries (numeric code and English name) of Debian's iso-codes

Run it again after a change of the AI table: scripts/make-wizard-tables.py
"""
import json
import os
import warnings

warnings.simplefilter("ignore")
import dbf  # noqa: E402  (python3-dbf)

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "resources", "System", "DB")
ISO = "/usr/share/iso-codes/json/iso_3166-1.json"

# Entry panels: 0 plain data, 1 digit count, 2 date, 3 measure, 4 country, 5 date and time,
# 6 up to five countries.
DIGIT_COUNT = {"23n"}
COUNTRY = {"422", "423", "424", "426", "703x"}
COUNTRIES = {"425"}
DATE_TIME = {"7003", "8008"}


def panel(ai, desc, max_len):
    if ai in DIGIT_COUNT:
        return 1
    if ai in COUNTRY:
        return 4
    if ai in COUNTRIES:
        return 6
    if ai in DATE_TIME:
        return 5
    if ai.startswith("3") and ai.endswith("n"):
        return 3
    if "YYMMDD" in desc and max_len == 6:
        return 2
    return 0


def ai_rows():
    with open(os.path.join(ROOT, "resources", "GS1AITable.txt"), encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            ai, title, desc, fmt, min_len, max_len, kind = line.split("\t")
            max_len = int(max_len)
            fixed = int(min_len) < 0
            yield (ai, title[:31], desc[:67], fmt[:34], max_len if fixed else int(min_len),
                   max_len, "F" if fixed else "V", kind, panel(ai, desc, max_len))


def write(name, fields, rows):
    path = os.path.join(OUT, name)
    if os.path.exists(path):
        os.remove(path)
    table = dbf.Table(path, fields, dbf_type="db3", codepage="cp1252")
    table.open(dbf.READ_WRITE)
    for row in rows:
        table.append(row)
    table.close()


def main():
    os.makedirs(OUT, exist_ok=True)
    write("AI.dbf",
          "AI C(11); CODE C(31); LIBELLE C(67); FORMATDESC C(34); FORMATMIN N(4,0); "
          "FORMATMAX N(4,0); FORMATTYPE C(11); DATATYPE C(11); DLG N(2,0)",
          ai_rows())
    with open(ISO, encoding="utf-8") as f:
        countries = json.load(f)["3166-1"]
    write("Iso.dbf", "CODE_CHIFF C(3); CODE_ALPHA C(3); PAYS_EN C(60)",
          sorted((c["numeric"], c["alpha_3"], c["name"][:60]) for c in countries))


if __name__ == "__main__":
    main()
