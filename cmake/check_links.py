#!/usr/bin/env python3
"""The link check: each game library's undefined symbols are defined by itself, by the libraries
below it (cmake/Layers.cmake), or by no game library at all (the C++ library, SQLite, ...). A
symbol only a library above it or a peer defines is a call against the direction, which the
include check cannot see; each one is listed and the check fails.

    check_links.py NM DEBT LAYER=ARCHIVE:USES ...

USES is the comma-separated list of folders LAYER may use (empty for none). DEBT lists the calls
still let through, one "<layer> <start of the demangled name>" a line; a line that matches no
call fails the check too, so the list only shrinks.
"""
import subprocess
import sys


def symbols(nm, archive):
    """(defined, undefined) names of a static library, resolved within the library itself."""
    out = subprocess.run([nm, "-g", "-P", archive], check=True, capture_output=True,
                         text=True).stdout
    defined, undefined = set(), set()
    for line in out.splitlines():
        parts = line.split()
        # "name type [value size]"; archive members print as "member.o:" lines.
        if len(parts) < 2 or parts[0].endswith(":"):
            continue
        name, kind = parts[0], parts[1]
        if kind == "U":
            undefined.add(name)
        elif kind not in ("w", "v"):
            defined.add(name)
    return defined, undefined - defined


def main(argv):
    if len(argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    nm = argv[1]
    with open(argv[2], encoding="utf-8") as f:
        debt = [tuple(line.split(None, 1)) for line in f.read().splitlines()
                if line.strip() and not line.startswith("#")]
    layers = {}
    for arg in argv[3:]:
        layer, rest = arg.split("=", 1)
        archive, uses = rest.rsplit(":", 1)
        layers[layer] = (archive, [u for u in uses.split(",") if u])
    table = {layer: symbols(nm, archive) for layer, (archive, _) in layers.items()}
    demangled = {}
    problems = []
    for layer, (_, uses) in layers.items():
        allowed = set(uses) | {layer}
        for name in sorted(table[layer][1]):
            owners = [other for other, (defined, _) in table.items() if name in defined]
            if not owners or any(o in allowed for o in owners):
                continue
            demangled[name] = None
            problems.append((layer, name, owners))
    names = list(demangled)
    plain = subprocess.run(["c++filt"], input="\n".join(names), capture_output=True, text=True,
                           check=False).stdout.splitlines()
    readable = dict(zip(names, plain)) if len(plain) == len(names) else {n: n for n in names}
    used = set()
    report = []
    for layer, name, owners in problems:
        owed = [d for d in debt if d[0] == layer and readable[name].startswith(d[1])]
        if owed:
            used.update(owed)
            continue
        report.append(f"  {layer} uses {readable[name]} (defined in {', '.join(sorted(owners))})")
    stale = [f"  link-debt: '{layer} {start}' matches no call; remove the line"
             for layer, start in debt if (layer, start) not in used]
    if not report and not stale:
        print("every library links against the ones below it")
        return 0
    if report:
        print("calls against the layer direction (cmake/Layers.cmake), resolved only above or "
              "beside the caller:")
        print("\n".join(report))
    if stale:
        print("\n".join(stale))
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
