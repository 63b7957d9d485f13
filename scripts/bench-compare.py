#!/usr/bin/env python3
"""Sets the figures of benchmark runs of two builds side by side.

    scripts/bench-compare.py --before DIR [DIR...] --after DIR [DIR...]

Each DIR is a results folder of scripts/bench.sh (build/bench/results/<time>) or its suite/
folder. Every benchmark's wall time and every counter it reports is one figure; a program that
repeats a case gives the median of the repetitions. Prints one Markdown table: the figure in each
round, the ratio of the medians (after / before), and the noise, the largest spread between two
rounds of the same build. A ratio further from 1 than the noise is marked.
"""
import argparse
import json
import math
import pathlib
import statistics

STANDARD = {"name", "family_index", "per_family_instance_index", "run_name", "run_type",
            "repetitions", "repetition_index", "threads", "iterations", "real_time", "cpu_time",
            "time_unit", "aggregate_name", "aggregate_unit", "error_occurred", "error_message",
            "label"}


def figures(folder):
    folder = pathlib.Path(folder)
    if (folder / "suite").is_dir():
        folder = folder / "suite"
    samples = {}
    for report in sorted(folder.glob("*.json")):
        try:
            data = json.loads(report.read_text())
        except json.JSONDecodeError:
            continue
        for b in data.get("benchmarks", []):
            if b.get("run_type") == "aggregate" or b.get("error_occurred"):
                continue
            name = f"{report.stem}: {b.get('run_name', b['name'])}"
            samples.setdefault(f"{name} [{b['time_unit']}]", []).append(b["real_time"])
            for key, value in b.items():
                if key not in STANDARD and isinstance(value, (int, float)):
                    samples.setdefault(f"{name} {key}", []).append(value)
    return {k: statistics.median(v) for k, v in samples.items()}


def spread(values):
    values = [v for v in values if v is not None]
    if len(values) < 2:
        return None
    low, high = min(values), max(values)
    if low == high:
        return 0.0
    if low <= 0:
        return math.inf
    return high / low - 1


def number(v):
    if v is None:
        return "—"
    if v == 0 or 0.01 <= abs(v) < 1e6:
        return f"{v:.4g}"
    return f"{v:.3e}"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--before", nargs="+", required=True)
    parser.add_argument("--after", nargs="+", required=True)
    args = parser.parse_args()
    before = [figures(d) for d in args.before]
    after = [figures(d) for d in args.after]
    names = sorted(set().union(*before, *after))
    head = [f"before {i + 1}" for i in range(len(before))] + [f"after {i + 1}" for i in range(len(after))]
    print("| figure | " + " | ".join(head) + " | after/before | noise | |")
    print("|---|" + "---|" * (len(head) + 3))
    for name in names:
        b = [r.get(name) for r in before]
        a = [r.get(name) for r in after]
        bs = [v for v in b if v is not None]
        as_ = [v for v in a if v is not None]
        ratio = None
        if bs and as_:
            mb, ma = statistics.median(bs), statistics.median(as_)
            if mb != 0:
                ratio = ma / mb
            elif ma == 0:
                ratio = 1.0
        noises = [s for s in (spread(b), spread(a)) if s is not None]
        noise = max(noises) if noises else None
        mark = ""
        if ratio is not None and noise is not None and abs(ratio - 1) > noise:
            mark = "higher" if ratio > 1 else "lower"
        cells = [number(v) for v in b + a]
        ratio_text = f"{ratio:.3f}" if ratio is not None else "—"
        noise_text = "—" if noise is None else ("∞" if math.isinf(noise) else f"{noise * 100:.1f}%")
        print(f"| {name} | " + " | ".join(cells) + f" | {ratio_text} | {noise_text} | {mark} |")


if __name__ == "__main__":
    main()
