"""Independent models of the glTF model writer, from the file format and the port frame.

rotation: reads lines of three float bit patterns (hex) and prints the node rotation text
          for each: the angles converted to (-x, -y, z), half angles in single precision,
          sine and cosine by libm's sinf/cosf, the products in double, rounded to float.
json FILE...: every file must parse as JSON.
check FILE...: reads each .gltf and its buffer as the format defines them and checks every
          view and accessor lies in its buffer on its component alignment, POSITION min and
          max match the data, and every index names a vertex.
"""
import ctypes
import ctypes.util
import json
import math
import os
import struct
import sys

libm = ctypes.CDLL(ctypes.util.find_library("m"))
libm.sinf.restype = ctypes.c_float
libm.sinf.argtypes = [ctypes.c_float]
libm.cosf.restype = ctypes.c_float
libm.cosf.argtypes = [ctypes.c_float]


def f32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


def text(x):
    if math.isinf(x) or math.isnan(x):
        return "0"
    return "%.9g" % x


def rotation(a, b, c):
    a, b = -a, -b
    ha, hb, hc = f32(a * 0.5), f32(b * 0.5), f32(c * 0.5)
    sa, ca = float(libm.sinf(ha)), float(libm.cosf(ha))
    sb, cb = float(libm.sinf(hb)), float(libm.cosf(hb))
    sc, cc = float(libm.sinf(hc)), float(libm.cosf(hc))
    q = (
        sa * (cb * cc) + ca * ((-sc) * sb),
        ca * (cc * sb) + sa * (cb * sc),
        ca * (cb * sc) - (cc * sb) * sa,
        ca * (cb * cc) - sa * ((-sc) * sb),
    )
    return "[" + ",".join(text(f32(v)) for v in q) + "]"


SIZES = {5120: 1, 5121: 1, 5122: 2, 5123: 2, 5125: 4, 5126: 4}
COMPONENTS = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4}
FORMATS = {5121: "B", 5123: "H", 5126: "f"}


def check(path):
    errors = []
    doc = json.load(open(path))
    buffers = []
    for b in doc["buffers"]:
        data = open(os.path.join(os.path.dirname(path), b["uri"]), "rb").read()
        if len(data) != b["byteLength"]:
            errors.append("buffer length %d, file %d" % (b["byteLength"], len(data)))
        buffers.append(data)
    views = doc.get("bufferViews", [])
    for i, v in enumerate(views):
        if v["byteOffset"] + v["byteLength"] > len(buffers[v["buffer"]]):
            errors.append("view %d past its buffer" % i)
    values = []
    for i, a in enumerate(doc.get("accessors", [])):
        v = views[a["bufferView"]]
        size = SIZES[a["componentType"]]
        n = COMPONENTS[a["type"]]
        start = v["byteOffset"] + a["byteOffset"]
        if start % size:
            errors.append("accessor %d starts at %d" % (i, start))
        if a["byteOffset"] + a["count"] * size * n > v["byteLength"]:
            errors.append("accessor %d past its view" % i)
            values.append([])
            continue
        data = buffers[v["buffer"]][start:start + a["count"] * size * n]
        flat = struct.unpack("<%d%s" % (a["count"] * n, FORMATS[a["componentType"]]), data)
        values.append([flat[k * n:(k + 1) * n] for k in range(a["count"])])
    for m in doc.get("meshes", []):
        for p in m["primitives"]:
            pos = values[p["attributes"]["POSITION"]]
            a = doc["accessors"][p["attributes"]["POSITION"]]
            for axis in range(3):
                lo = min(e[axis] for e in pos)
                hi = max(e[axis] for e in pos)
                if f32(a["min"][axis]) != lo or f32(a["max"][axis]) != hi:
                    errors.append("POSITION bounds on axis %d" % axis)
            if "indices" in p:
                if any(e[0] >= len(pos) for e in values[p["indices"]]):
                    errors.append("an index past the vertices")
    nodes = doc["nodes"]
    parent = {}
    for i, n in enumerate(nodes):
        for c in n.get("children", []):
            if c in parent:
                errors.append("node %d has two parents" % c)
            parent[c] = i
    for i in range(len(nodes)):
        seen, k = set(), i
        while k in parent:
            if k in seen:
                errors.append("node loop at %d" % i)
                break
            seen.add(k)
            k = parent[k]
    return errors


def main():
    mode = sys.argv[1]
    if mode == "rotation":
        for line in sys.stdin:
            bits = [int(w, 16) for w in line.split()]
            angles = [struct.unpack("<f", struct.pack("<I", b))[0] for b in bits]
            print(rotation(*angles))
        return 0
    failed = 0
    for path in sys.argv[2:]:
        try:
            problems = check(path) if mode == "check" else (json.load(open(path)) and [])
        except Exception as e:  # a parse failure is the finding
            problems = [repr(e)]
        for p in problems:
            print("%s: %s" % (path, p))
            failed = 1
    return failed


sys.exit(main())
