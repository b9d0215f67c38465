"""Finds each value make_test_disc placed in the executable where its record says the
extraction writes it.

Usage: e2e_placement_check.py PLACEMENTS_SEXP DATA_FOLDER

The record holds (placed (address A) (file F) (row HEAD N) (key K) (value V)) forms: the
extracted file F must hold a (HEAD (id N) ...) row whose (K V) is the placed value. Prints
"placements: n of n values where the record puts them" and exits 0, or lists each value
missed and exits 1; a record of fewer than 30 values fails too.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e_extracted_check import SexpError, sexp_parse  # noqa: E402

kFewestPlaced = 30


def field(form, name):
    """The items after name in form's first (name ...) list, or None."""
    for item in form[1:]:
        if isinstance(item, list) and item and item[0] == name:
            return item[1:]
    return None


def placed_entries(text):
    entries = []
    for form in sexp_parse(text):
        if not isinstance(form, list) or not form or form[0] != "placed":
            continue
        row = field(form, "row")
        entries.append(
            {
                "address": field(form, "address")[0],
                "file": field(form, "file")[0][1],
                "head": row[0],
                "id": row[1],
                "key": field(form, "key")[0],
                "value": int(field(form, "value")[0]),
            }
        )
    return entries


def extracted_value(rows, head, row_id, key):
    """The key's number in the head row whose id is row_id, or a reason it has none."""
    for form in rows:
        if not isinstance(form, list) or not form or form[0] != head:
            continue
        ids = field(form, "id")
        if ids is None or ids[0] != row_id:
            continue
        values = field(form, key)
        if not values:
            return None, "the row has no %s" % key
        try:
            return int(values[0], 0), None
        except ValueError:
            return None, "%s reads %r" % (key, values[0])
    return None, "no %s row with id %s" % (head, row_id)


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    with open(sys.argv[1], encoding="utf-8") as f:
        entries = placed_entries(f.read())
    faults = []
    if len(entries) < kFewestPlaced:
        faults.append("the record holds %d values, fewer than %d" % (len(entries), kFewestPlaced))
    files = {}
    found = 0
    for e in entries:
        path = os.path.join(sys.argv[2], e["file"])
        if e["file"] not in files:
            try:
                with open(path, encoding="utf-8") as f:
                    files[e["file"]] = sexp_parse(f.read())
            except (OSError, SexpError) as error:
                files[e["file"]] = error
        rows = files[e["file"]]
        where = "%s %s %s %s %s" % (e["address"], e["file"], e["head"], e["id"], e["key"])
        if isinstance(rows, Exception):
            faults.append("%s: can't read the file: %s" % (where, rows))
            continue
        value, reason = extracted_value(rows, e["head"], e["id"], e["key"])
        if reason is not None:
            faults.append("%s: %s" % (where, reason))
        elif value != e["value"]:
            faults.append("%s: placed %d, extracted %d" % (where, e["value"], value))
        else:
            found += 1
    for fault in faults:
        print("placements: " + fault)
    if faults:
        return 1
    print("placements: %d of %d values where the record puts them" % (found, len(entries)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
