#!/usr/bin/env python3
"""Runs the worked examples of README.md's kvor-list section and compares what each prints
(standard output, then the summary on standard error; CR LF shown as LF, as a terminal shows
it) with what the README shows after it, so that the README says what the program does.

    readme_examples_test.py README.md BIN_DIR

The files that the README shows with `cat` are made from what it shows, before the commands
run in order in a fresh folder; a `cat` of a file that a command writes checks that file.
"""
import os
import re
import subprocess
import sys
import tempfile

readme_path, bin_dir = sys.argv[1], os.path.abspath(sys.argv[2])
readme = open(readme_path, encoding="utf-8").read()
section = readme[readme.index("## Whole lists: kvor-list"):readme.index("\n## ", readme.index(
    "## Whole lists: kvor-list") + 1)]

# The indented blocks, each as its commands ("$ ...") with the lines shown after them.
examples = []
for block in re.findall(r"(?:^    .*\n)+", section, re.MULTILINE):
    for piece in re.split(r"^    \$ ", block, flags=re.MULTILINE)[1:]:
        command, *shown = [line[4:] if line.startswith("    ") else line
                           for line in piece.rstrip("\n").split("\n")]
        examples.append((command, "".join(line + "\n" for line in shown)))

failures = 0
with tempfile.TemporaryDirectory() as folder:
    written = {name for command, _ in examples for name in re.findall(r"-o (\S+)", command)}
    for command, shown in examples:
        name = command[4:] if command.startswith("cat ") else None
        if name and name not in written:
            with open(os.path.join(folder, name), "w", encoding="utf-8") as made:
                made.write(shown)
    environment = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ["PATH"])
    for command, shown in examples:
        run = subprocess.run(["bash", "-c", "exec 2>&1; " + command], cwd=folder,
                             env=environment, capture_output=True)
        printed = run.stdout.decode("utf-8").replace("\r\n", "\n")
        if printed != shown:
            failures += 1
            print(f"FAIL: $ {command}\n--- README shows\n{shown}--- the program prints\n{printed}")
if failures:
    sys.exit(1)
print(f"readme_examples: all {len(examples)} examples agree")
