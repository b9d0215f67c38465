"""An independent model of the menu family's "(table ...)" forms, for ASCII texts.

Usage: layout_table_model.py TYPES IMAGE BASE SECTION CATALOGUE NAMES
  TYPES      the row type table (its lines {"name", size, "descriptor"})
  IMAGE      the bytes of the executable's one section, which starts at SECTION (hex)
  BASE       the executable's base address (hex): values below it are plain numbers
  CATALOGUE  one row a line: screens|name|address|type|count|dims|module|how|readers|symbol
  NAMES      one "address name" a line: the named addresses besides the tables
Writes every row's form, in the catalogue's order, to standard output.
"""
import math
import re
import struct
import sys

WIDTH = {"B": 1, "b": 1, "c": 1, "H": 2, "R": 2, "h": 2}
STRING_LIMIT = 4096


def read_types(path):
    types = {}
    for line in open(path, encoding="utf-8"):
        m = re.match(r'\s*\{"([^"]*)",\s*(\d+),\s*"([^"]*)"\}', line)
        if not m:
            continue
        fields = []
        for token in m.group(3).split():
            name, rest = token.split(":")
            letter, rest = rest[0], rest[2:]
            offset, count = rest.split("*")
            fields.append((name, letter, int(offset), int(count)))
        types[m.group(1)] = (int(m.group(2)), fields)
    return types


class Image:
    def __init__(self, data, start, base):
        self.data, self.start, self.base = data, start, base

    def mapped(self, address):
        return self.start <= address < self.start + len(self.data)

    def byte(self, address):
        return self.data[address - self.start] if self.mapped(address) else 0

    def bytes(self, address, n):
        return bytes(self.byte((address + k) & 0xFFFFFFFF) for k in range(n))

    def u32(self, address):
        return struct.unpack("<I", self.bytes(address, 4))[0]


def quote(text):
    out = '"'
    for ch in text:
        out += {"\t": "\\t", "\n": "\\n", "\r": "\\r", '"': '\\"', "\\": "\\\\"}.get(ch, ch)
    return out + '"'


def signed32(value):
    return value - (1 << 32) if value >= 1 << 31 else value


def c_string(image, address, limit):
    out = ""
    for k in range(limit):
        b = image.byte((address + k) & 0xFFFFFFFF)
        if b == 0:
            break
        out += chr(b)
    return out


def float_text(bits):
    value = struct.unpack("<f", struct.pack("<I", bits))[0]
    if math.isnan(value):
        return "-nan" if bits >> 31 else "nan"
    return "%.9g" % value


def pointer_text(image, names, ranges, is_string, value):
    if value < image.base:
        return str(signed32(value))
    if is_string and image.mapped(value):
        return quote(c_string(image, value, STRING_LIMIT))
    if value in names:
        return names[value]
    for start, end, name in ranges:
        if start < value < end:
            return "%s+0x%x" % (name, value - start)
    if image.mapped(value):
        return "0x%x" % value
    return str(signed32(value))


def value_text(image, names, ranges, letter, at):
    raw = image.bytes(at, 4)
    if letter in "Rh":
        return str(struct.unpack("<h", raw[:2])[0])
    if letter == "H":
        return str(struct.unpack("<H", raw[:2])[0])
    if letter == "b":
        return str(struct.unpack("<b", raw[:1])[0])
    if letter == "B":
        return str(raw[0])
    word = struct.unpack("<I", raw)[0]
    if letter == "u":
        return str(word)
    if letter == "x":
        return "0x%x" % word
    if letter == "f":
        return float_text(word)
    if letter in "ps":
        return pointer_text(image, names, ranges, letter == "s", word)
    return str(signed32(word))


def table_form(image, names, ranges, row, types):
    screens, name, address, type_name, count, dims, module, how, readers, symbol = row
    size, fields = types[type_name]
    out = "(table " + name
    if symbol:
        out += " (decomp %s)" % symbol
    out += " (va 0x%x) (layout %s) (count %d)" % (address, type_name, count)
    out += " (decomp-file %s) (screen-by %s)" % (module, how)
    if dims:
        out += " (dims %s)" % dims
    if " " in screens:
        out += " (also-screens %s)" % screens.split(" ", 1)[1]
    if readers:
        out += "\n  (readers %s)" % readers
    if len(fields) == 1 and fields[0][1] == "c":
        return out + "\n  (text %s))\n" % quote(c_string(image, address, fields[0][3]))
    if len(fields) == 1 and fields[0][0] == "value":
        out += "\n  (values"
        for i in range(count):
            out += "\n   " if i % 16 == 0 and count > 16 else " "
            out += value_text(image, names, ranges, fields[0][1], address + i * size)
        return out + "))\n"
    columns = int(dims.split()[1]) if dims else 0
    for i in range(count):
        at = address + i * size
        out += "\n  (row " + ("%d %d" % (i // columns, i % columns) if columns else str(i))
        for field, letter, offset, n in fields:
            out += " (" + field
            if letter == "c":
                out += " " + quote(c_string(image, at + offset, n))
            else:
                for k in range(n):
                    out += " " + value_text(image, names, ranges, letter, at + offset + k * WIDTH.get(letter, 4))
            out += ")"
        out += ")"
    return out + ")\n"


def main():
    types_path, image_path, base, section, catalogue_path, names_path = sys.argv[1:7]
    types = read_types(types_path)
    image = Image(open(image_path, "rb").read(), int(section, 16), int(base, 16))
    rows = []
    for line in open(catalogue_path, encoding="utf-8"):
        parts = line.rstrip("\n").split("|")
        parts[2], parts[4] = int(parts[2], 16), int(parts[4])
        rows.append(parts)
    names = {}
    for line in open(names_path, encoding="utf-8"):
        address, name = line.split()
        names[int(address, 16)] = name
    ranges = [(r[2], r[2] + types[r[3]][0] * r[4], r[1]) for r in rows if r[2] and r[4] and r[3] in types]
    sys.stdout.write("".join(table_form(image, names, ranges, row, types) for row in rows))


if __name__ == "__main__":
    main()
