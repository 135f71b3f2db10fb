#!/usr/bin/env python3
"""The picture header readers' facts against exiftool's, file by file.

  picture_agreement.py OURS EXIFTOOL RULES

OURS is picture_headers_run's facts file; EXIFTOOL is the output of
`exiftool -T -n -FilePath -XResolution -YResolution -ResolutionUnit
-Compression -PhotometricInterpretation` over the same files. Where the
readers answer otherwise than exiftool by a rule of their own, the file and
the rule go to RULES (one line each) and the rule is counted; any other
disagreement is printed. Exits 1 when there is one.
"""
import sys
from collections import Counter

RULES = {
    "vertical": "the vertical resolution only (horizontal differs)",
    "unit-none": 'a unit of "none" read as dots per inch',
    "no-unit": "no ResolutionUnit entry: resolution unknown (not inches by default)",
    "no-compression": "no Compression entry counts as compressed (not as none by default)",
    "zero-denominator": "a zero denominator: resolution unknown",
    "eps": "EPS resolution from the image comment's columns and the bounding box (exiftool reads none)",
}


def number(text):
    if text in ("-", ""):
        return None
    try:
        return float(text)  # "inf" for n/0 too
    except ValueError:
        return float("nan")  # "undef" for 0/0


def main():
    ours_path, exif_path, rules_path = sys.argv[1:4]
    exif = {}
    with open(exif_path) as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if len(fields) == 6:
                exif[fields[0]] = [number(v) for v in fields[1:]]
    counts = Counter()
    disagreements = []
    named = []
    files = 0
    with open(ours_path) as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            path, kind, answer = fields[0], fields[1], int(fields[2])
            files += 1
            theirs = exif.get(path)
            if theirs is None:
                disagreements.append("%s: exiftool gave no line" % path)
                continue
            x, y, unit, compression, photometric = theirs

            def name(rule):
                counts[rule] += 1
                named.append("%s\t%s" % (path, RULES[rule]))

            if kind == "eps":
                if answer != 0:
                    disagreements.append("%s: no image comment found (answer %d)" % (path, answer))
                elif any(v is not None for v in theirs):
                    disagreements.append("%s: exiftool reads TIFF facts from an EPS: %s" % (path, theirs))
                else:
                    name("eps")
                continue
            if answer != 0:
                disagreements.append("%s: the reader answered %d" % (path, answer))
                continue
            o_phot, o_num, o_den, o_unit, o_comp = (int(v) for v in fields[3:8])

            def same(mine, theirs_value, what):
                if (mine == -1 and theirs_value is not None) or (mine != -1 and theirs_value != mine):
                    disagreements.append("%s: %s %s, exiftool %s" % (path, what, mine, theirs_value))

            same(o_phot, photometric, "PhotometricInterpretation")
            if o_comp == -1 and compression is None:
                name("no-compression")
            else:
                same(o_comp, compression, "Compression")
            if o_unit == -1 and unit is None:
                if o_num != -1:
                    name("no-unit")
            else:
                same(o_unit, unit, "ResolutionUnit")
                if o_unit == 1:
                    name("unit-none")
            if o_num == -1:
                if y is not None:
                    disagreements.append("%s: no YResolution read, exiftool %s" % (path, y))
            elif o_den == 0:
                name("zero-denominator")
            elif y is None or abs(o_num / o_den - y) > 1e-6 * max(1.0, abs(y)):
                disagreements.append("%s: YResolution %d/%d, exiftool %s" % (path, o_num, o_den, y))
            if o_num != -1 and o_den != 0 and x is not None and x != y:
                name("vertical")
    with open(rules_path, "w") as f:
        f.write("\n".join(named) + ("\n" if named else ""))
    agreeing = files - len({d.split(":")[0] for d in disagreements})
    print("  %d files: %d read as exiftool reads them or by a named rule" % (files, agreeing))
    for rule, text in RULES.items():
        if counts[rule]:
            print("  rule: %s: %d files" % (text, counts[rule]))
    print("  every file named by a rule, with its rule: %s" % rules_path)
    for d in disagreements:
        print("  DISAGREEMENT " + d)
    if disagreements:
        print("  %d disagreements with exiftool   OUTSIDE goal" % len(disagreements))
        return 1
    print("  no other disagreement with exiftool   within goal")
    return 0


sys.exit(main())
