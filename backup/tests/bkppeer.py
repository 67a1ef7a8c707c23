"""An independent reader and writer of the backup archive layout, for the tests.

  bkppeer.py list ARCHIVE          one line per entry: "D path" or "F path size sha1"
  bkppeer.py check ARCHIVE         checks the table describes its own chain and every chain
  bkppeer.py stored ARCHIVE PATH OUT
                                   writes the stored (raw deflate) bytes of the file PATH
  bkppeer.py build ARCHIVE LAYOUT  writes an archive; LAYOUT lines: "D path" or
                                   "F path size rawdeflatefile" (the data stored as given);
                                   a path may hold blanks
  bkppeer.py records ARCHIVE LAYOUT
                                   writes the directory records as LAYOUT gives them, in its
                                   order and with its numbers; tab-separated lines
                                   "D number parent name" or
                                   "F number parent name size rawdeflatefile"; the first is
                                   the root
"""
import hashlib
import struct
import sys
import zlib

FREE, END = -2, -1


def read_archive(path):
    data = open(path, "rb").read()
    sig = data[:40].split(b"\0", 1)[0]
    assert sig == b"AbCompoundFile", sig
    label = data[40:80].split(b"\0", 1)[0].decode("cp1252")
    bs = struct.unpack_from("<i", data, 80)[0]
    version = data[84:88].split(b"\0", 1)[0]
    assert version == b"3.1", version

    def block(n):
        return data[n * bs:(n + 1) * bs]

    table_bytes = b""
    n = 2
    while n != END:
        table_bytes += block(n)
        n = struct.unpack_from("<i", table_bytes, n * 4)[0]
    table = list(struct.unpack("<%di" % (len(table_bytes) // 4), table_bytes))

    def chain(first):
        out, n, seen = [], first, set()
        while n != END:
            assert n not in seen and 0 < n < len(table), n
            seen.add(n)
            out.append(n)
            n = table[n]
        return out

    directory = b"".join(block(n) for n in chain(1))
    records = []
    for at in range(0, len(directory), 64):
        r = directory[at:at + 64]
        if r[0] == 0:
            break
        name = r[:28].split(b"\0", 1)[0].decode("cp1252")
        num, parent, kind, attrs, first = struct.unpack_from("<5i", r, 28)
        stamp = struct.unpack_from("<d", r, 48)[0]
        size, stored = struct.unpack_from("<2i", r, 56)
        records.append(dict(name=name, num=num, parent=parent, file=kind == 1, attrs=attrs,
                            first=first, stamp=stamp, size=size, stored=stored))
    return data, label, bs, table, chain, records


def paths(records):
    by_num = {r["num"]: r for r in records}
    out = []
    for r in records[1:]:
        parts, p = [r["name"]], r["parent"]
        while p in by_num and by_num[p]["parent"] != -1:
            parts.insert(0, by_num[p]["name"])
            p = by_num[p]["parent"]
        out.append(("/".join(parts), r))
    return out


def cmd_list(path):
    data, label, bs, table, chain, records = read_archive(path)
    print("L", label, bs)
    for p, r in paths(records):
        if r["file"]:
            raw = b"".join(data[n * bs:(n + 1) * bs] for n in chain(r["first"]))[:r["stored"]]
            content = zlib.decompress(raw, -15)
            assert len(content) == r["size"]
            print("F", p, r["size"], hashlib.sha1(content).hexdigest())
        else:
            print("D", p)


def cmd_stored(path, name, out):
    data, label, bs, table, chain, records = read_archive(path)
    r = next(r for p, r in paths(records) if p == name and r["file"])
    raw = b"".join(data[n * bs:(n + 1) * bs] for n in chain(r["first"]))[:r["stored"]]
    open(out, "wb").write(raw)


def cmd_check(path):
    data, label, bs, table, chain, records = read_archive(path)
    assert len(data) % bs == 0
    used = {0}
    for first in [1, 2] + [r["first"] for r in records if r["file"] and r["stored"] > 0]:
        c = chain(first)
        assert not used.intersection(c), "blocks shared between chains"
        used.update(c)
    for n, v in enumerate(table):
        if n not in used and n < len(data) // bs:
            assert v == FREE, (n, v)
    assert len(table) * 4 <= len(chain(2)) * bs
    nums = [r["num"] for r in records]
    assert nums == list(range(1, len(records) + 1)), nums
    print("ok", len(records), len(table))


def cmd_build(path, layout):
    bs = 4096
    entries = [dict(name="Job", parent=None, file=False, children=[])]
    blocks = {}
    next_block = 3
    table = {0: END}
    for line in open(layout, encoding="utf-8"):
        parts = line.rstrip("\n").split(" ", 1)
        if not parts[0]:
            continue
        if parts[0] == "F":
            parts = [parts[0]] + parts[1].rsplit(" ", 2)
        names = parts[1].split("/")
        node = entries[0]
        for name in names[:-1]:
            node = next(c for c in node["children"] if c["name"] == name)
        e = dict(name=names[-1], file=parts[0] == "F", children=[], first=-2, size=0, stored=0)
        if e["file"]:
            raw = open(parts[3], "rb").read()
            e["size"], e["stored"] = int(parts[2]), len(raw)
            e["first"], next_block = store(raw, bs, blocks, table, next_block)
        node["children"].append(e)
    flat = []

    def walk(e, parent):
        e["num"] = len(flat) + 1
        flat.append((e, parent))
        for c in sorted(e["children"], key=lambda c: c["name"].lower()):
            walk(c, e["num"])

    walk(entries[0], -1)
    directory = b"".join(
        struct.pack("<28s5idii", e["name"].encode("cp1252"), e["num"], parent,
                    1 if e["file"] else 0, 32 if e["file"] else 16, e.get("first", -2), 40000.5,
                    e.get("size", 0), e.get("stored", 0))
        for e, parent in flat)
    write_archive(path, bs, directory, blocks, table, next_block)


def store(raw, bs, blocks, table, next_block):
    """Puts raw data into new blocks from next_block; its first block and the next free one."""
    chain = []
    for at in range(0, len(raw), bs):
        blocks[next_block] = raw[at:at + bs]
        chain.append(next_block)
        next_block += 1
    for a, b in zip(chain, chain[1:] + [END]):
        table[a] = b
    return (chain[0] if chain else END), next_block


def write_archive(path, bs, directory, blocks, table, next_block):
    """Lays out the directory bytes and the data blocks, with the table that links them."""
    dir_chain = [1] + list(range(next_block, next_block + (len(directory) - 1) // bs))
    next_block += len(dir_chain) - 1
    entries_needed = next_block + 1
    table_blocks = 1
    while table_blocks * bs < 4 * max(entries_needed + table_blocks, bs // 4):
        table_blocks += 1
    tab_chain = [2] + list(range(next_block, next_block + table_blocks - 1))
    next_block += table_blocks - 1
    # A reader finds each block of the table's chain in the part of the table read before it.
    for i, n in enumerate(tab_chain[1:]):
        assert n < (i + 1) * bs // 4, "the table outgrows its first block: use larger blocks"
    for c in (dir_chain, tab_chain):
        for a, b in zip(c, c[1:] + [END]):
            table[a] = b
    count = max(table_blocks * bs // 4, next_block)
    tab = [table.get(n, FREE) for n in range(count)]
    tab_bytes = struct.pack("<%di" % count, *tab)
    out = bytearray(next_block * bs)
    out[0:89] = struct.pack("<40s40si4sB", b"AbCompoundFile", b"Job", bs, b"3.1", 0)
    for c, payload in ((dir_chain, directory), (tab_chain, tab_bytes)):
        for i, n in enumerate(c):
            piece = payload[i * bs:(i + 1) * bs]
            out[n * bs:n * bs + len(piece)] = piece
    for n, piece in blocks.items():
        out[n * bs:n * bs + len(piece)] = piece
    open(path, "wb").write(out)


def cmd_records(path, layout):
    bs = 65536  # a table of one block describes archives of a gigabyte
    blocks, table, next_block = {}, {0: END}, 3
    records = []
    for line in open(layout, encoding="utf-8"):
        parts = line.rstrip("\n").split("\t")
        if not parts[0]:
            continue
        kind, num, parent, name = parts[0], int(parts[1]), int(parts[2]), parts[3]
        first, size, stored = -2, 0, 0
        if kind == "F":
            raw = open(parts[5], "rb").read()
            size, stored = int(parts[4]), len(raw)
            first, next_block = store(raw, bs, blocks, table, next_block)
        records.append(struct.pack("<28s5idii", name.encode("cp1252"), num, parent,
                                   1 if kind == "F" else 0, 32 if kind == "F" else 16, first,
                                   40000.5, size, stored))
    write_archive(path, bs, b"".join(records), blocks, table, next_block)


if __name__ == "__main__":
    {"list": cmd_list, "check": cmd_check, "build": cmd_build, "records": cmd_records,
     "stored": cmd_stored}[sys.argv[1]](*sys.argv[2:])
