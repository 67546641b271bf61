#!/usr/bin/env python3
# Plants each fault of faults.tsv alone in a scratch copy of the tree, rebuilds and runs
# ctest, and prints which faults the suite caught. Run by hand; it is not part of ctest.
"""usage: tests/mutants/run.py [-j JOBS] [--keep] [--exclude REGEX] [ROW ...]

ROW numbers (1 = the first fault of the table) pick faults; none runs them all.
Exit status: 0 when every fault that ran was caught, 1 otherwise."""

import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
HANG_SECONDS = 90


def read_faults():
    faults = []
    with open(os.path.join(HERE, "faults.tsv"), encoding="utf-8") as table:
        for line in table:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            file, text, faulty, harm = line.split("\t")
            faults.append((file, text.replace("\\n", "\n"), faulty.replace("\\n", "\n"), harm))
    return faults


def copy_tree(scratch):
    """The tree as it stands, uncommitted changes included, without build folders."""
    listed = subprocess.run(
        ["git", "ls-files", "--cached", "--others", "--exclude-standard", "-z"],
        cwd=ROOT, check=True, capture_output=True, text=True).stdout.split("\0")
    source = os.path.join(scratch, "src")
    for name in filter(None, listed):
        if not os.path.exists(os.path.join(ROOT, name)):
            continue  # deleted in the work tree
        os.makedirs(os.path.join(source, os.path.dirname(name)), exist_ok=True)
        shutil.copy2(os.path.join(ROOT, name), os.path.join(source, name))
    return source


def build(build_dir, jobs):
    result = subprocess.run(["cmake", "--build", build_dir, "-j", str(jobs)],
                            capture_output=True, text=True)
    return result.returncode == 0


def run_tests(build_dir, jobs, exclude):
    """The names of the failing tests; empty when all pass."""
    # A fault can leave a test waiting for good (a message box nobody answers); the suite
    # takes seconds, so a hang is told from a pass long before the tests' own time limits.
    command = ["ctest", "--test-dir", build_dir, "-j", str(jobs)]
    if exclude:
        command += ["-E", exclude]
    ctest = subprocess.Popen(command,
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                             start_new_session=True)
    try:
        output, _ = ctest.communicate(timeout=HANG_SECONDS)
    except subprocess.TimeoutExpired:
        os.killpg(ctest.pid, signal.SIGKILL)
        ctest.communicate()
        return [f"hangs for {HANG_SECONDS} s"]
    failed = re.findall(r"^\s*\d+ - (\S+) \(", output, re.MULTILINE)
    if ctest.returncode != 0 and not failed:
        failed = ["ctest"]
    return failed


def main():
    parser = argparse.ArgumentParser(usage=__doc__)
    parser.add_argument("-j", "--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--keep", action="store_true", help="keep the scratch folder")
    parser.add_argument("--exclude", metavar="REGEX",
                        help="leave out the tests whose names match (the long runs, say)")
    parser.add_argument("rows", nargs="*", type=int)
    args = parser.parse_args()

    faults = read_faults()
    rows = args.rows or range(1, len(faults) + 1)
    scratch = tempfile.mkdtemp(prefix="paroskop-mutants-")
    source = copy_tree(scratch)
    build_dir = os.path.join(scratch, "build")
    subprocess.run(["cmake", "-S", source, "-B", build_dir, "-DCMAKE_BUILD_TYPE=RelWithDebInfo"],
                   check=True, capture_output=True)
    if not build(build_dir, args.jobs) or run_tests(build_dir, args.jobs, args.exclude):
        sys.exit(f"the unchanged tree does not build or pass its tests ({scratch})")

    outcomes = {}
    started = time.monotonic()
    for row in rows:
        file, text, faulty, harm = faults[row - 1]
        fault_started = time.monotonic()
        path = os.path.join(source, file)
        with open(path, encoding="utf-8") as f:
            original = f.read()
        found = original.count(text)
        if found != 1:
            outcome, detail = "not applied", f"the text occurs {found} times"
        else:
            with open(path, "w", encoding="utf-8") as f:
                f.write(original.replace(text, faulty))
            if not build(build_dir, args.jobs):
                outcome, detail = "no build", "the faulty tree does not compile"
            else:
                failed = run_tests(build_dir, args.jobs, args.exclude)
                outcome, detail = ("caught", ", ".join(failed)) if failed else ("MISSED", harm)
            with open(path, "w", encoding="utf-8") as f:
                f.write(original)
        outcomes.setdefault(outcome, []).append(row)
        seconds = time.monotonic() - fault_started
        print(f"{row:3}  {outcome:11} {seconds:4.0f} s  {file}: {detail}", flush=True)

    build(build_dir, args.jobs)
    minutes = (time.monotonic() - started) / 60
    summary = ", ".join(f"{len(r)} {name}" for name, r in sorted(outcomes.items()))
    print(f"\n{summary} of {len(rows)} faults, in {minutes:.1f} minutes")
    if args.keep:
        print(f"scratch copy kept in {scratch}")
    else:
        shutil.rmtree(scratch)
    sys.exit(0 if set(outcomes) <= {"caught"} else 1)


if __name__ == "__main__":
    main()
