#!/usr/bin/env python3
"""The disc benchmark's peer: the same reads done with os.pread, timed by itself.

  pread_peer.py tree IMAGE OFFSET    walks the directory tables of the XDVDFS tree at the
                                     partition OFFSET, then reads every file; prints the
                                     seconds of each step
  pread_peer.py ranges FILE          reads each "path offset size" line of FILE, each path
                                     opened once; prints the seconds
"""
import os
import struct
import sys
import time

SECTOR = 2048


def walk(fd, offset, sector, size, files, dirs):
    table = os.pread(fd, size, offset + sector * SECTOR)
    pending = [0] if size else []
    while pending:
        at = pending.pop() * 4
        if at + 14 > len(table):
            continue
        left, right, child, length, attr, name_len = struct.unpack_from("<HHIIBB", table, at)
        if left == 0xFFFF:
            continue
        if attr & 0x10:
            dirs.append((child, length))
        else:
            files.append((offset + child * SECTOR, length))
        if left:
            pending.append(left)
        if right:
            pending.append(right)


def tree(image, offset):
    fd = os.open(image, os.O_RDONLY)
    start = time.perf_counter()
    vd = os.pread(fd, SECTOR, offset + 32 * SECTOR)
    root_sector, root_size = struct.unpack_from("<II", vd, 0x14)
    files, dirs = [], [(root_sector, root_size)]
    while dirs:
        sector, size = dirs.pop()
        walk(fd, offset, sector, size, files, dirs)
    tables = time.perf_counter() - start
    start = time.perf_counter()
    total = sum(len(os.pread(fd, size, at)) for at, size in files)
    reads = time.perf_counter() - start
    os.close(fd)
    assert total >= 0
    print(tables, reads)


def ranges(path):
    wanted = []
    for line in open(path):
        name, at, size = line.rsplit(" ", 2)
        wanted.append((name, int(at), int(size)))
    start = time.perf_counter()
    fds = {}
    total = 0
    for name, at, size in wanted:
        fd = fds.get(name)
        if fd is None:
            fd = fds[name] = os.open(name, os.O_RDONLY)
        total += len(os.pread(fd, size, at))
    seconds = time.perf_counter() - start
    for fd in fds.values():
        os.close(fd)
    assert total >= 0
    print(seconds)


if __name__ == "__main__":
    if sys.argv[1] == "tree":
        tree(sys.argv[2], int(sys.argv[3]))
    else:
        ranges(sys.argv[2])
