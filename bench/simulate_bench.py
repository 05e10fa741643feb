#!/usr/bin/env python3
"""The simulator's speed and memory (bench/README.md).

    python3 bench/simulate_bench.py --numhop build/numhop --players 100 --levels 1000 --jobs 1

runs `numhop simulate` into a temporary folder and prints the levels a second, and the
resident memory of its jobs (VmRSS of each child process, from /proc) at the start (the
first sample after a job has played its first level) and at the end (the last sample before
the job exits), with the machine's load average meanwhile.
"""
import argparse
import os
import subprocess
import tempfile
import time

SAMPLE_SECONDS = 0.5


def children(pid):
    try:
        with open(f"/proc/{pid}/task/{pid}/children") as file:
            return [int(p) for p in file.read().split()]
    except OSError:
        return []


def rss_kib(pid):
    try:
        with open(f"/proc/{pid}/status") as file:
            for line in file:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--numhop", default="build/numhop")
    parser.add_argument("--players", type=int, default=100)
    parser.add_argument("--levels", type=int, default=1000)
    parser.add_argument("--jobs", type=int, default=1)
    parser.add_argument("--policy", default="greedy")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="numhop-simulate-bench-") as out:
        start = time.monotonic()
        load_before = os.getloadavg()[0]
        run = subprocess.Popen([args.numhop, "simulate", "--quiet", "--players", str(args.players),
                                "--levels", str(args.levels), "--jobs", str(args.jobs), "--policy",
                                args.policy, "--seed", "1", "--out", out])
        first, last = {}, {}
        time.sleep(1.0)  # past each job's first level
        while run.poll() is None:
            for child in children(run.pid):
                rss = rss_kib(child)
                if rss is not None:
                    first.setdefault(child, rss)
                    last[child] = rss
            time.sleep(SAMPLE_SECONDS)
        seconds = time.monotonic() - start
        load_after = os.getloadavg()[0]
        if run.returncode != 0:
            print(f"simulate exited with {run.returncode}")
            return 1
        levels = args.players * args.levels
        print(f"{args.players} players x {args.levels} levels, {args.policy}, {args.jobs} jobs: "
              f"{seconds:.1f} s, {levels / seconds:.0f} levels/s "
              f"({levels / seconds / args.jobs:.0f} a job)")
        if first:
            print(f"resident memory of a job: start {max(first.values()) / 1024:.1f} MiB, "
                  f"end {max(last.values()) / 1024:.1f} MiB (the largest of {len(first)} jobs)")
        print(f"load average: {load_before:.1f} before, {load_after:.1f} after")
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
