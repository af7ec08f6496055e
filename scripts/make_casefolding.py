#!/usr/bin/python3
"""Writes cli/casefoldingtable.inc: Unicode's simple case folding (the
statuses C and S of CaseFolding.txt), which the fluid suggestions compare
names by, ignoring case.

    scripts/make_casefolding.py [CASEFOLDING_TXT [OUTPUT]]

By default it reads Debian's copy of the Unicode data (package unicode-data)
and writes cli/casefoldingtable.inc beside this script's folder.
"""
import pathlib
import re
import sys

SOURCE = pathlib.Path("/usr/share/unicode/CaseFolding.txt")
OUTPUT = pathlib.Path(__file__).resolve().parent.parent / "cli" / "casefoldingtable.inc"
PAIRS_PER_LINE = 5


def simple_foldings(text):
    """(code point, folded) for every line of status C or S, in order."""
    foldings = []
    for line in text.splitlines():
        fields = [f.strip() for f in line.split("#", 1)[0].split(";")]
        if len(fields) < 3 or fields[1] not in ("C", "S"):
            continue
        foldings.append((int(fields[0], 16), int(fields[2], 16)))
    return sorted(foldings)


def main(argv):
    if len(argv) > 3:
        sys.exit(__doc__)
    source = pathlib.Path(argv[1]) if len(argv) > 1 else SOURCE
    output = pathlib.Path(argv[2]) if len(argv) > 2 else OUTPUT
    text = source.read_text(encoding="utf-8")
    version = re.match(r"# (CaseFolding-[0-9.]+\.txt)", text)
    foldings = simple_foldings(text)
    lines = [
        "// Unicode's simple case folding: each code point that folds to another, and",
        "// what it folds to, in order of the code point (statuses C and S of",
        f"// {version.group(1) if version else source.name}). Made by scripts/make_casefolding.py; do not edit.",
    ]
    for i in range(0, len(foldings), PAIRS_PER_LINE):
        pairs = foldings[i:i + PAIRS_PER_LINE]
        lines.append(" ".join(f"{{0x{a:04X}, 0x{b:04X}}}," for a, b in pairs))
    output.write_text("\n".join(lines) + "\n", encoding="utf-8")
    print(f"{output}: {len(foldings)} foldings")


if __name__ == "__main__":
    main(sys.argv)
