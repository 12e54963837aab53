"""The command line every content generator shares: --help, an explicit --out folder, and a closing list
of what was written, so that a run is never silent and never writes into a folder named after a typo.

    args, report = generator_cli.start(__doc__, default_out)
    ... write files under args.out ...
    report()
"""
import argparse
import os
import sys


def start(description, default_out, configure=None, argv=None):
    """Parses the command line; returns the arguments and a function that prints what was written."""
    parser = argparse.ArgumentParser(description=description, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", metavar="DIR", default=default_out,
                        help="folder to write into (default: %s)" % os.path.relpath(default_out))
    if configure:
        configure(parser)
    args = parser.parse_args(argv)
    before = _stamps(args.out)
    name = os.path.basename(sys.argv[0])

    def report():
        after = _stamps(args.out)
        written = [path for path, stamp in after.items() if before.get(path) != stamp]
        for path in sorted(written):
            print("%s: wrote %s" % (name, os.path.relpath(os.path.join(args.out, path))))
        print("%s: %d file%s under %s" % (name, len(written), "" if len(written) == 1 else "s",
                                          os.path.relpath(args.out)))

    return args, report


def _stamps(root):
    # A file counts as written when it is new or its modification time changed (rewriting identical
    # bytes still counts: the generator did write it).
    stamps = {}
    for folder, _, files in os.walk(root):
        for file in files:
            path = os.path.join(folder, file)
            stamps[os.path.relpath(path, root)] = os.stat(path).st_mtime_ns
    return stamps
