"""Reads a DXF file with an independent reader and prints what it holds.

Usage: dxf_readback.py [--inserts] FILE
Prints one line per (place, layer, type) with its entity count, sorted:
  ENTITIES <layer> <type> <count>
  BLOCK:<name> <layer> <type> <count>
with --inserts also one line per block named by model-space INSERTs:
  INSERT:<block> <layer> INSERT <count>
and a line HEADER <extmin x y z> <extmax x y z>. Exits 1 when the file cannot be read.
"""
import collections
import sys

import ezdxf


def main(path, inserts=False):
    try:
        doc = ezdxf.readfile(path)
    except Exception as e:  # any reader failure is a failed round trip
        print("ERROR", type(e).__name__, e)
        return 1
    counts = collections.Counter()
    for e in doc.modelspace():
        counts[("ENTITIES", e.dxf.layer, e.dxftype())] += 1
        if inserts and e.dxftype() == "INSERT":
            counts[("INSERT:" + e.dxf.name, e.dxf.layer, "INSERT")] += 1
    for block in doc.blocks:
        if block.name.startswith("*"):
            continue
        for e in block:
            counts[("BLOCK:" + block.name, e.dxf.layer, e.dxftype())] += 1
    for (place, layer, kind), n in sorted(counts.items()):
        print(place, layer, kind, n)
    lo = doc.header.get("$EXTMIN", (0, 0, 0))
    hi = doc.header.get("$EXTMAX", (0, 0, 0))
    print("HEADER", *["%.6f" % v for v in tuple(lo) + tuple(hi)])
    return 0


if __name__ == "__main__":
    args = sys.argv[1:]
    flag = "--inserts" in args
    args = [a for a in args if a != "--inserts"]
    sys.exit(main(args[0], flag))
