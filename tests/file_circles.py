# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails when a source file calls a function defined in a file that includes
it: a circle between two files, which the layers' own check cannot see where
both lie in one library.

A file is a header and its source of the same name (ui/Directory stands for
ui/Directory.h and ui/Directory.cpp). The calls are read from the built
libraries with nm: every symbol a file's object needs and another file's
object defines. Moc's code, compiled in one object per library, counts as the
file that defines the class's other members.

Usage: file_circles.py SOURCE_DIR LIBRARY... [--known CALLER:CALLED...]
Each LIBRARY is a built libquarnel_LAYER.a, whose sources are
SOURCE_DIR/LAYER/*.h and *.cpp. A known circle is reported but does not fail."""

import os
import re
import subprocess
import sys

STRONG_DEFINITIONS = set("TDBR")
MOC_OBJECT = "mocs_compilation.cpp.o"


def archive_symbols(archive):
    """{member: (defined, needed)} of the archive's objects, mangled names."""
    out = subprocess.run(["nm", "-A", "-P", archive], capture_output=True, text=True, check=True).stdout
    members = {}
    for line in out.splitlines():
        where, _, rest = line.partition(": ")
        fields = rest.split()
        if len(fields) < 2 or "[" not in where:
            continue
        member = where[where.index("[") + 1:-1]
        defined, needed = members.setdefault(member, (set(), set()))
        if fields[1] == "U":
            needed.add(fields[0])
        elif fields[1] in STRONG_DEFINITIONS:
            defined.add(fields[0])
    return members


def demangled(symbols):
    symbols = sorted(symbols)
    out = subprocess.run(["c++filt"], input="\n".join(symbols), capture_output=True, text=True,
                         check=True).stdout.splitlines()
    return dict(zip(symbols, out))


def class_of(name):
    match = re.match(r"^(?:vtable for |typeinfo for |typeinfo name for )?([A-Za-z_]\w*)(?:::|$)", name)
    return match.group(1) if match else None


def layer_of(library):
    return os.path.basename(library).removeprefix("libquarnel_").removesuffix(".a")


def definitions(libraries):
    """{symbol: file} and {file: symbols it needs} over the libraries."""
    defined_in, needs, moc_symbols = {}, {}, set()
    for library in libraries:
        layer = layer_of(library)
        members = archive_symbols(library)
        for member, (defined, needed) in members.items():
            if member == MOC_OBJECT:
                moc_symbols |= defined
                continue
            file = f"{layer}/{member.removesuffix('.cpp.o')}"
            for symbol in defined:
                defined_in[symbol] = file
            needs[file] = needed
    names = demangled(set(defined_in) | moc_symbols)
    file_of_class = {}
    for symbol, file in defined_in.items():
        file_of_class.setdefault(class_of(names[symbol]), file)
    for symbol in moc_symbols:
        file = file_of_class.get(class_of(names[symbol]))
        if file:
            defined_in.setdefault(symbol, file)
    return defined_in, needs, names


def includes(source, layers):
    """{file: files whose header it includes}."""
    included = {}
    for layer in layers:
        folder = os.path.join(source, layer)
        for name in sorted(os.listdir(folder)):
            stem, extension = os.path.splitext(name)
            if extension not in (".h", ".cpp"):
                continue
            file = f"{layer}/{stem}"
            with open(os.path.join(folder, name), encoding="utf-8") as text:
                for line in text:
                    match = re.match(r'#include "(\w+/\w+)\.h"', line)
                    if match and match.group(1) != file:
                        included.setdefault(file, set()).add(match.group(1))
    return included


def circles(source, libraries):
    """(caller, called, the calls' names) where the called file includes the caller."""
    defined_in, needs, names = definitions(libraries)
    included = includes(source, [layer_of(library) for library in libraries])
    found = []
    for caller in sorted(needs):
        calls = {}
        for symbol in needs[caller]:
            called = defined_in.get(symbol)
            if called and called != caller:
                calls.setdefault(called, []).append(names.get(symbol, symbol))
        for called in sorted(calls):
            if caller in included.get(called, ()):
                found.append((caller, called, sorted(calls[called])))
    return found


def main():
    arguments = sys.argv[1:]
    known = set()
    if "--known" in arguments:
        at = arguments.index("--known")
        known = {tuple(pair.split(":", 1)) for pair in arguments[at + 1:]}
        arguments = arguments[:at]
    if len(arguments) < 2:
        print(__doc__)
        return 2
    source, libraries = arguments[0], arguments[1:]
    failed = False
    seen = set()
    for caller, called, calls in circles(source, libraries):
        seen.add((caller, called))
        shown = ", ".join(calls[:3]) + (", ..." if len(calls) > 3 else "")
        note = " (known)" if (caller, called) in known else ""
        print(f"{caller} calls {called} ({shown}), which includes {caller}.h{note}")
        failed = failed or not note
    for caller, called in sorted(known - seen):
        print(f"{caller}:{called} is no longer a circle; drop it from the known ones")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
