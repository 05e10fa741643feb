#!/usr/bin/env python3
"""Draws the plots of a `numhop simulate` run from its levels.csv (docs/simulate.md).

    python3 scripts/simulate_plots.py build/simulate

writes scores.svg (the distribution of level scores, per policy) and progress.svg (score by
level: the median and the quartile band over the players) into the same folder.
"""
import csv
import math
import os
import statistics
import sys
from collections import defaultdict

import matplotlib

matplotlib.use("svg")
import matplotlib.pyplot as plt  # noqa: E402  (the backend is chosen first)


def read_rows(folder):
    with open(os.path.join(folder, "levels.csv"), newline="") as file:
        return list(csv.DictReader(file))


def quartiles(values):
    if len(values) < 2:
        return values[0], values[0], values[0]
    q1, median, q3 = statistics.quantiles(values, n=4, method="inclusive")
    return q1, median, q3


def draw_scores(rows, path):
    by_policy = defaultdict(list)
    for row in rows:
        by_policy[row["policy"]].append(max(int(row["score"]), 1))
    # Scores span several powers of ten: bins of equal width on a log axis.
    top = max(max(scores) for scores in by_policy.values())
    bins = [10 ** (i / 10) for i in range(0, int(10 * math.log10(top)) + 2)]
    fig, ax = plt.subplots(figsize=(7, 4))
    for policy, scores in sorted(by_policy.items()):
        ax.hist(scores, bins=bins, alpha=0.6, label=policy)
    ax.set_xscale("log")
    ax.set_xlabel("level score (the level's highest number)")
    ax.set_ylabel("levels")
    ax.set_title("Scores of the simulated levels")
    ax.legend()
    fig.tight_layout()
    fig.savefig(path)
    plt.close(fig)


def draw_progress(rows, path):
    by_policy = defaultdict(lambda: defaultdict(list))
    for row in rows:
        by_policy[row["policy"]][int(row["level"])].append(int(row["score"]))
    fig, ax = plt.subplots(figsize=(7, 4))
    for policy, levels in sorted(by_policy.items()):
        xs = sorted(levels)
        bands = [quartiles(levels[x]) for x in xs]
        ax.fill_between(xs, [b[0] for b in bands], [b[2] for b in bands], alpha=0.3,
                        label=policy + " quartiles")
        ax.plot(xs, [b[1] for b in bands], label=policy + " median")
    ax.set_yscale("symlog")
    ax.set_xlabel("level of the career")
    ax.set_ylabel("score")
    ax.set_title("Score by level over the simulated players")
    ax.legend()
    fig.tight_layout()
    fig.savefig(path)
    plt.close(fig)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "build/simulate"
    rows = read_rows(folder)
    if not rows:
        print(f"simulate_plots: {folder}/levels.csv holds no levels", file=sys.stderr)
        return 1
    draw_scores(rows, os.path.join(folder, "scores.svg"))
    draw_progress(rows, os.path.join(folder, "progress.svg"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
