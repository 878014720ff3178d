#!/usr/bin/env python3
"""Prints the source-package entries of the machine's own apt sources, as one deb822 file.

  apt_sources.py SOURCE_LIST PARTS_DIR

SOURCE_LIST and PARTS_DIR are the files apt reads (`apt-config shell` names them): the one-line
list, and the folder whose *.list (one-line) and *.sources (deb822) files it reads in name order;
apt skips files of any other name, and so does this. Every enabled entry of type deb or deb-src
whose components hold main becomes a `deb-src` stanza for each of its URIs and suites, with
only the component main and its Signed-By kept, so that a private apt run fetches source
packages through the mirror or proxy the machine is set up with and still checks them against
the keys the machine trusts for it. A URI and suite named twice (a deb entry beside its
deb-src) is printed once. Without any such entry it says so on standard error and exits 1.
"""

import os
import sys

COMPONENT = "main"


class Entry:
    def __init__(self, uri, suite, signed_by):
        self.uri = uri
        self.suite = suite
        self.signed_by = signed_by  # as written (a deb822 value may be a key over several lines)


def one_line_entries(text):
    """Entries of a one-line list: `deb [opt=value …] URI SUITE COMPONENT…`."""
    entries = []
    for line in text.splitlines():
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        kind, rest = (line.split(None, 1) + [""])[:2]
        options = {}
        if rest.startswith("["):
            inside, close, rest = rest[1:].partition("]")
            if not close:
                continue  # apt refuses such a line too
            for option in inside.split():
                key, _, value = option.partition("=")
                options[key.lower()] = value
        if rest.startswith("cdrom:"):
            continue  # a disc the installer read (its name holds spaces), no mirror
        words = rest.split()
        if kind not in ("deb", "deb-src") or len(words) < 3 or COMPONENT not in words[2:]:
            continue
        entries.append(Entry(words[0], words[1], options.get("signed-by")))
    return entries


def stanzas(text):
    """The stanzas of a deb822 file, each a dict of lower-case field names to raw values."""
    result, fields, field = [], {}, None
    for line in text.splitlines() + [""]:
        if line.startswith("#"):
            continue
        if not line.strip():
            if fields:
                result.append(fields)
            fields, field = {}, None
        elif line[0] in " \t":
            if field is not None:
                fields[field] += "\n" + line
        else:
            name, _, value = line.partition(":")
            field = name.strip().lower()
            fields[field] = value.strip()
    return result


def deb822_entries(text):
    entries = []
    for fields in stanzas(text):
        if fields.get("enabled", "yes").strip().lower() == "no":
            continue
        if not {"deb", "deb-src"} & set(fields.get("types", "").split()):
            continue
        if COMPONENT not in fields.get("components", "").split():
            continue
        for uri in fields.get("uris", "").split():
            if uri.startswith("cdrom:"):
                continue
            for suite in fields.get("suites", "").split():
                entries.append(Entry(uri, suite, fields.get("signed-by")))
    return entries


def read_entries(source_list, parts_dir):
    entries = []
    if os.path.isfile(source_list):
        with open(source_list, encoding="utf-8") as f:
            entries += one_line_entries(f.read())
    names = sorted(os.listdir(parts_dir)) if os.path.isdir(parts_dir) else []
    for name in names:
        parse = {".list": one_line_entries, ".sources": deb822_entries}.get(os.path.splitext(name)[1])
        path = os.path.join(parts_dir, name)
        if parse and os.path.isfile(path):
            with open(path, encoding="utf-8") as f:
                entries += parse(f.read())
    return entries


def deb_src_file(entries):
    """The deb822 text of the entries, each URI and suite once (the first one's Signed-By)."""
    seen, out = set(), []
    for entry in entries:
        key = (entry.uri.rstrip("/"), entry.suite)
        if key in seen:
            continue
        seen.add(key)
        out.append(f"Types: deb-src\nURIs: {entry.uri}\nSuites: {entry.suite}\nComponents: {COMPONENT}\n")
        if entry.signed_by:
            # A key written into the stanza starts on the field's next line.
            gap = "" if entry.signed_by.startswith("\n") else " "
            out[-1] += f"Signed-By:{gap}{entry.signed_by}\n"
    return "\n".join(out)


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    entries = read_entries(argv[1], argv[2])
    if not entries:
        print(f"no apt source with the component {COMPONENT} is configured in {argv[1]} or "
              f"{argv[2]} (a deb or deb-src entry, one-line or deb822)", file=sys.stderr)
        return 1
    sys.stdout.write(deb_src_file(entries))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
