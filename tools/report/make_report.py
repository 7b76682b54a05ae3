#!/usr/bin/env python3
"""Turns a balance simulation's timeline.csv and milestones.json into report.html.

    tools/report/make_report.py DIR

The plots are drawn with matplotlib (Debian's python3-matplotlib) as SVG and inlined, so the
report is one self-contained file that any browser opens. Milestones are compared with the
expected ranges in milestone_ranges.json next to this script (the ranges docs/balancing.md
states); `--check` exits 1 when a reached milestone, or one whose range has ended within the
simulated time, lies outside its range, or when a run of a day or more has a stretch without a
purchase longer than its share of the run (a player who has run out of goals).
"""
import csv
import html
import io
import json
import math
import sys
from pathlib import Path

import matplotlib

matplotlib.use("svg")
import matplotlib.pyplot as plt  # noqa: E402
from matplotlib.ticker import FixedLocator, FuncFormatter, MaxNLocator, NullLocator  # noqa: E402

HERE = Path(__file__).resolve().parent


def hours_label(seconds: float) -> str:
    s = int(round(seconds))
    if s < 3600:
        return f"{s // 60} min {s % 60:02d} s"
    if s < 48 * 3600:
        return f"{s // 3600} h {s // 60 % 60:02d} min"
    return f"{s // 86400} d {s // 3600 % 24} h {s // 60 % 60:02d} min"


def load(dir_: Path):
    with open(dir_ / "timeline.csv", newline="") as f:
        rows = list(csv.DictReader(f))
    milestones = json.loads((dir_ / "milestones.json").read_text())
    return rows, milestones


def ranges_table():
    return json.loads((HERE / "milestone_ranges.json").read_text())


def ranges_for(strategy: str):
    return ranges_table().get(strategy, {})


def plateau_verdict(milestones: dict):
    """(stretch, allowed seconds or None, verdict) for the longest stretch without a purchase.

    Older milestone files carry no stretch: (None, None, "no data")."""
    stretch = milestones.get("longest_without_purchase")
    if stretch is None:
        return None, None, "no data"
    rule = ranges_table().get("_plateau", {"max_share": 0.2, "from_hours": 24})
    if milestones["hours"] < rule["from_hours"]:
        return stretch, None, "run too short"
    allowed = rule["max_share"] * milestones["hours"] * 3600
    return stretch, allowed, "ok" if stretch["s"] <= allowed else "too long"


def verdicts(milestones: dict):
    """(milestone, range, verdict) per milestone: verdict is ok, early, late or open."""
    ranges = ranges_for(milestones["strategy"])
    horizon = milestones["hours"] * 3600
    out = []
    for m in milestones["milestones"]:
        lo_hi = ranges.get(m["key"])
        reached = m["reached_s"]
        if lo_hi is None:
            verdict = "no range"
        else:
            lo, hi = lo_hi[0] * 60, lo_hi[1] * 60
            if reached is None:
                verdict = "late" if horizon > hi else "open"
            elif reached < lo:
                verdict = "early"
            elif reached > hi:
                verdict = "late"
            else:
                verdict = "ok"
        out.append((m, lo_hi, verdict))
    return out


def plot(rows, column, title, ylabel, log=False, step=False):
    span = float(rows[-1]["time_s"]) if rows else 0
    # Short runs read better in minutes, long ones in days.
    if span < 2 * 3600:
        unit, per = "minutes", 60
    elif span <= 72 * 3600:
        unit, per = "hours", 3600
    else:
        unit, per = "days", 86400
    t = [float(r["time_s"]) / per for r in rows]
    # Timelines written before a column existed read it as 0.
    y = [float(r.get(column) or 0) for r in rows]
    sessions = [int(r["session"]) for r in rows]
    fig, ax = plt.subplots(figsize=(7.5, 2.8), dpi=100)
    # One line per session, so the closed game between two sessions shows as a gap.
    start = 0
    for i in range(1, len(rows) + 1):
        if i == len(rows) or sessions[i] != sessions[start]:
            xs, ys = t[start:i], y[start:i]
            if step:
                ax.step(xs, ys, where="post", color="#2f7ed8", linewidth=1.6)
            else:
                ax.plot(xs, ys, color="#2f7ed8", linewidth=1.6)
            if len(xs) == 1:
                ax.plot(xs, ys, "o", color="#2f7ed8", markersize=3)
            start = i
    positive = [v for v in y if v > 0]
    if log and positive and max(positive) / min(positive) >= 100:
        ax.set_yscale("log")
        # The long game's balances span nearly the whole range of a double: the default margin
        # and tick search would step past it.
        lo, hi = min(positive), max(positive)
        ax.set_ylim(max(lo / 10, 1e-300), min(hi * 10, 1e300))
        decades = math.log10(hi) - math.log10(lo)
        if decades > 30:
            first, last = math.ceil(math.log10(lo)), math.floor(math.log10(hi))
            step = max(1, math.ceil((last - first) / 6 / 10) * 10)
            ax.yaxis.set_major_locator(FixedLocator([10.0**k for k in range(first, last + 1, step)]))
            ax.yaxis.set_major_formatter(FuncFormatter(lambda v, _: f"1e{math.log10(v):.0f}"))
            ax.yaxis.set_minor_locator(NullLocator())
        ylabel += " (log scale)"
    else:
        ax.yaxis.set_major_formatter(FuncFormatter(lambda v, _: f"{v:,.0f}"))
        if step:
            ax.yaxis.set_major_locator(MaxNLocator(integer=True))
    ax.set_title(title, fontsize=11, loc="left")
    ax.set_xlabel(f"{unit} since the first start")
    ax.set_ylabel(ylabel)
    ax.grid(True, alpha=0.3)
    fig.tight_layout()
    buf = io.StringIO()
    fig.savefig(buf, format="svg")
    plt.close(fig)
    svg = buf.getvalue()
    return svg[svg.index("<svg"):]


def write_report(dir_: Path) -> list:
    rows, milestones = load(dir_)
    checked = verdicts(milestones)
    plots = [
        plot(rows, "coins", "Coins in hand", "coins", log=True),
        plot(rows, "income_per_s", "Income per second (earned while playing)", "coins / s", log=True),
        plot(rows, "base_income_per_s", "Base income per second", "coins / s", log=True),
        plot(rows, "floors_unlocked", "Floors unlocked (every world)", "floors", step=True),
        plot(rows, "factories_unlocked", "Factories reached", "factories", step=True),
        plot(rows, "research_levels", "Research levels bought", "levels", step=True),
        plot(rows, "prestige_levels", "Prestige levels bought (lifetime)", "levels", step=True),
        plot(rows, "factory_levels", "Factory levels (rebuilds, every world)", "levels", step=True),
        plot(rows, "purchases", "Purchases completed", "purchases", step=True),
    ]
    colour = {"ok": "#2a9d3a", "early": "#d08000", "late": "#c0392b", "open": "#777", "no range": "#777",
              "too long": "#c0392b", "run too short": "#777", "no data": "#777"}
    table = []
    for m, lo_hi, verdict in checked:
        reached = hours_label(m["reached_s"]) if m["reached_s"] is not None else "not reached"
        expected = f"{hours_label(lo_hi[0] * 60)} – {hours_label(lo_hi[1] * 60)}" if lo_hi else "—"
        table.append(
            f"<tr><td>{html.escape(m['name'])}</td><td>{reached}</td><td>{expected}</td>"
            f"<td style='color:{colour[verdict]};font-weight:600'>{verdict}</td></tr>")
    stretch, allowed, plateau = plateau_verdict(milestones)
    if stretch is not None:
        limit = f"at most {hours_label(allowed)} (a fifth of the run)" if allowed else "—"
        table.append(
            f"<tr><td>longest stretch without a purchase ({milestones.get('purchases', 0)} purchases"
            f" in all)</td><td>{hours_label(stretch['s'])}, {hours_label(stretch['from_s'])} to "
            f"{hours_label(stretch['to_s'])}</td><td>{limit}</td>"
            f"<td style='color:{colour[plateau]};font-weight:600'>{plateau}</td></tr>")
    last = rows[-1] if rows else {}
    summary = (f"{milestones['strategy']} player, {milestones['hours']:g} h simulated "
               f"({hours_label(milestones['played_s'])} played), seed {milestones['seed']}")
    page = f"""<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>Gearstack balance — {html.escape(summary)}</title>
<style>
body {{ font-family: DejaVu Sans, Helvetica, Arial, sans-serif; margin: 24px auto; max-width: 820px;
       color: #222; background: #fafafa; }}
h1 {{ font-size: 22px; margin-bottom: 4px; }} .sub {{ color: #666; margin-top: 0; }}
table {{ border-collapse: collapse; margin: 12px 0 24px; }}
td, th {{ border-bottom: 1px solid #ddd; padding: 6px 14px 6px 0; text-align: left; }}
.plot {{ background: white; border: 1px solid #e4e4e4; border-radius: 6px; margin: 12px 0; padding: 4px; }}
.plot svg {{ width: 100%; height: auto; }}
</style></head><body>
<h1>Gearstack balance report</h1>
<p class="sub">{html.escape(summary)}. At the end: {html.escape(last.get('coins', '0'))} coins,
{html.escape(last.get('floors_unlocked', '0'))} floors, {html.escape(last.get('factories_unlocked', '0'))}
factories, {html.escape(last.get('research_levels', '0'))} research levels,
{html.escape(last.get('prestige_levels') or '0')} prestige levels bought,
{html.escape(last.get('factory_levels') or '0')} factory levels.</p>
<h2>Milestones</h2>
<table><tr><th>milestone</th><th>reached after</th><th>expected</th><th></th></tr>
{''.join(table)}
</table>
<h2>Over time</h2>
{''.join(f'<div class="plot">{p}</div>' for p in plots)}
<p class="sub">Data: timeline.csv (one row per sample), milestones.json. Drawn with matplotlib.</p>
</body></html>
"""
    (dir_ / "report.html").write_text(page, encoding="utf-8")
    return checked, plateau


def main() -> int:
    args = [a for a in sys.argv[1:] if a != "--check"]
    if len(args) != 1:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    checked, plateau = write_report(Path(args[0]))
    if "--check" in sys.argv:
        bad = [(m, v) for m, _, v in checked if v in ("early", "late")]
        for m, v in bad:
            print(f"milestone '{m['name']}' is {v}", file=sys.stderr)
        if plateau == "too long":
            print("the longest stretch without a purchase is longer than a fifth of the run",
                  file=sys.stderr)
        return 1 if bad or plateau == "too long" else 0
    return 0


if __name__ == "__main__":
    sys.exit(main())
