"""Reads a balancing table: a description line, a header, then tab-separated rows."""


def read_table(path):
    with open(path, encoding="utf-8-sig") as fh:
        lines = [line.rstrip("\r\n") for line in fh]
    header = lines[1].split("\t")
    rows = []
    for line in lines[2:]:
        if not line.strip():
            continue
        cells = line.split("\t")
        rows.append(dict(zip(header, cells)))
    return rows
