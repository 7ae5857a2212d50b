"""Turns played careers into the balance report: headline numbers, charts, index.html."""

import html
import json
import math
import os
import statistics
from dataclasses import dataclass, field

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402  (the backend must be chosen first)

KINDS = ("QUEST", "DUEL", "BOSS")
SHOP_NAMES = {"frutty": "frutty", "skin": "skin"}


@dataclass
class Run:
    """One career as it was played: where its files are and how the process ended."""

    skill: float
    number: int
    seed: int
    levels_wanted: int
    trace: str | None  # kept only for a career that went wrong (or with --keep)
    replay: str | None
    exit_code: int | None  # None: killed at the time limit
    wall_seconds: float
    career: object = None  # career.Career
    problems: list = field(default_factory=list)
    combination: int | None = None  # its place among the swept combinations; None: no sweep

    @property
    def name(self):
        prefix = "" if self.combination is None else f"c{self.combination + 1}-"
        return f"{prefix}{self.skill:g}-{self.number}"

    def check(self):
        """Why this run did not play its career through; empty when it did."""
        self.problems = []
        if self.exit_code is None:
            self.problems.append("timed out")
        elif self.exit_code != 0:
            self.problems.append(f"exit code {self.exit_code}")
        finished = len(self.career.finished_levels) if self.career else 0
        if finished < self.levels_wanted:
            self.problems.append(f"finished {finished} of {self.levels_wanted} levels")
        if self.career and self.career.ledger_mismatches:
            self.problems.append(f"{self.career.ledger_mismatches} coin balances the trace does not explain")
        if self.career and self.career.analytics_mismatches:
            self.problems.append("analytics.jsonl and the trace disagree on results")
        return self.problems


def mean(values):
    values = [v for v in values if v is not None]
    return statistics.fmean(values) if values else None


def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def quantiles(values):
    """Lowest, quartiles and highest: the spread, not only the middle."""
    values = sorted(v for v in values if v is not None)
    if not values:
        return None
    if len(values) == 1:
        return {"min": values[0], "p25": values[0], "median": values[0], "p75": values[0], "max": values[0]}
    p25, p50, p75 = statistics.quantiles(values, n=4, method="inclusive")
    return {"min": values[0], "p25": p25, "median": p50, "p75": p75, "max": values[-1]}


def wilson(successes, n, z=1.96):
    """The 95 % interval of a share seen as `successes` of `n` (Wilson's, sound near 0 and 100 %)."""
    if n == 0:
        return None, None
    share = successes / n
    centre = (share + z * z / (2 * n)) / (1 + z * z / n)
    half = z * math.sqrt(share * (1 - share) / n + z * z / (4 * n * n)) / (1 + z * z / n)
    return max(0.0, centre - half), min(1.0, centre + half)


def win_rate_with_interval(levels):
    """The outright win rate of the finished levels with its sample size and 95 % interval."""
    finished = [level for level in levels if level.finished]
    won = sum(level.won_outright for level in finished)
    low, high = wilson(won, len(finished))
    return {"n": len(finished), "rate": won / len(finished) if finished else None, "low": low, "high": high}


def win_rate(levels, outright=True):
    """The share of finished levels won outright (or, with outright=False, won in the end)."""
    finished = [level for level in levels if level.finished]
    if not finished:
        return None
    return sum(level.won_outright if outright else level.won for level in finished) / len(finished)


def levels_of(runs):
    return [level for run in runs for level in run.career.levels]


def by_number(runs, levels_wanted):
    """For each level index 0..L-1, the levels played at that point of every career."""
    table = [[] for _ in range(levels_wanted)]
    for run in runs:
        for level in run.career.levels:
            if level.index < levels_wanted:
                table[level.index].append(level)
    return table


def shop_prices(runs):
    """Every price list the careers' shops traced: {(shop, page): price}."""
    prices = {}
    for run in runs:
        for shop, pages in run.career.prices.items():
            for page, price in pages:
                prices[(shop, page)] = price
    return prices


def final_player_levels(runs):
    return [run.career.levels[-1].player_level for run in runs if run.career.levels]


def summarise(runs_by_skill, levels_wanted):
    """The headline numbers per skill, and for each career its own counts."""
    summary = {"levels": levels_wanted, "skills": {}}
    for skill, runs in runs_by_skill.items():
        levels = levels_of(runs)
        fourth = [run.career.levels[3] for run in runs if len(run.career.levels) > 3]
        hats = [run.career.first_purchase("skin", "HATS") for run in runs]
        hours = sum(run.career.play_time for run in runs) / 3600.0
        finished = [level for level in levels if level.finished]
        summary["skills"][f"{skill:g}"] = {
            "careers": len(runs),
            "stuck_or_crashed": sum(bool(run.problems) for run in runs),
            "levels_finished": len(finished),
            "win_rate": win_rate(levels),
            "win_rate_in_the_end": win_rate(levels, outright=False),
            "win_rate_level_4": win_rate(fourth),
            "win_rate_by_kind": {kind: win_rate([lv for lv in levels if lv.kind == kind]) for kind in KINDS},
            "first_hat_level_median": median([hat.number for hat in hats if hat]),
            "careers_with_hat": sum(hat is not None for hat in hats),
            "coins_earned_by_first_hat_median": median(
                [sum(lv.earned for lv in run.career.levels[: hat.index]) for run, hat in zip(runs, hats) if hat]
            ),
            "continued_share": (sum(lv.continues > 0 for lv in finished) / len(finished) if finished else None),
            # Lost in the end: the player turned the continue down (or none was offered).
            "fails": sum(lv.won is False for lv in finished),
            "fail_share": (sum(lv.won is False for lv in finished) / len(finished) if finished else None),
            "fails_by_kind": {kind: sum(lv.won is False and lv.kind == kind for lv in finished) for kind in KINDS},
            "interstitials_per_hour": (sum(lv.interstitials for lv in levels) / hours if hours else None),
            "seconds_per_level": mean([lv.duration for lv in finished]),
            "continues_per_hour": (sum(lv.continues for lv in levels) / hours if hours else None),
            "final_player_level_median": median(final_player_levels(runs)),
            "final_player_level": quantiles(final_player_levels(runs)),
            "win_rate_by_level": [win_rate_with_interval(lvs) for lvs in by_number(runs, levels_wanted)],
            "careers_list": [
                {
                    "name": run.name,
                    "seed": run.seed,
                    "wins": sum(lv.won is True for lv in run.career.levels),
                    "wins_outright": sum(lv.won_outright is True for lv in run.career.levels),
                    "losses": sum(lv.won is False for lv in run.career.levels),
                    "earned": sum(lv.earned for lv in run.career.levels),
                    "spent": sum(lv.spent for lv in run.career.levels),
                    "continues": sum(lv.continues for lv in run.career.levels),
                    "interstitials": sum(lv.interstitials for lv in run.career.levels),
                    "trace": run.trace,
                    "problems": run.problems,
                }
                for run in runs
            ],
        }
    return summary


# ---- charts ----------------------------------------------------------------

COLOURS = ["#d1495b", "#edae49", "#00798c", "#30638e", "#003d5b"]


@dataclass
class Group:
    """The careers of one combination of tuning values, by skill."""

    label: str
    tuning: dict
    runs_by_skill: dict


def combination_label(tuning):
    return ", ".join(f"{name}={value}" for name, value in tuning.items()) or "as built"


def skill_label(skill):
    names = {0.2: "weak", 0.5: "average", 0.9: "strong"}
    return f"skill {skill:g}" + (f" ({names[skill]})" if skill in names else "")


def colour_of(groups, skill):
    return COLOURS[list(groups[0].runs_by_skill).index(skill) % len(COLOURS)]


def panels(groups, title, xlabel, ylabel, height=4.8):
    """One chart per combination, side by side on the same scale."""
    figure, axes = plt.subplots(
        1, len(groups), figsize=(max(10, 5 * len(groups)), height), dpi=100, sharey=True, squeeze=False
    )
    figure.suptitle(title, fontsize=13, x=0.01, y=0.99, ha="left")
    for ax, group in zip(axes[0], groups):
        if len(groups) > 1:
            ax.set_title(group.label, fontsize=10, loc="left")
        ax.set_xlabel(xlabel)
        ax.grid(True, alpha=0.3)
    axes[0][0].set_ylabel(ylabel)
    return figure, list(axes[0])


def same_line(a, b):
    xa, ya = a.get_xdata(), a.get_ydata()
    xb, yb = b.get_xdata(), b.get_ydata()
    if len(xa) != len(xb) or len(ya) != len(yb):
        return False
    same = lambda p, q: all(u == v or (u != u and v != v) for u, v in zip(p, q))  # noqa: E731  NaN == NaN
    return same(xa, xb) and same(ya, yb)


def mark_coinciding(figure, axes):
    """Says on each chart which of its lines lie on top of each other, and on the
    figure which skills draw the same line in every combination: otherwise the
    lines hidden under another look missing."""
    for ax in axes:
        lines = [line for line in ax.get_lines() if not line.get_label().startswith("_")]
        groups = []
        for line in lines:
            for group in groups:
                if same_line(group[0], line):
                    group.append(line)
                    # Dashed, so the line under it still shows through.
                    line.set_linestyle((len(group) * 2, (4, 4)))
                    break
            else:
                groups.append([line])
        notes = [" = ".join(line.get_label() for line in group) for group in groups if len(group) > 1]
        if notes:
            # Above the chart, where no line can hide it.
            ax.set_title("the same line: " + "; ".join(notes), loc="right", fontsize=8, color="#8a1c1c")
    if len(axes) > 1:
        by_label = {}
        for ax in axes:
            for line in ax.get_lines():
                if not line.get_label().startswith("_"):
                    by_label.setdefault(line.get_label(), []).append(line)
        same = [label for label, lines in by_label.items()
                if len(lines) == len(axes) and all(same_line(lines[0], other) for other in lines[1:])]
        if same:
            figure.text(0.01, 0.93, "the same in every combination: " + ", ".join(same), ha="left",
                        fontsize=9, color="#8a1c1c")


def save(figure, out_dir, name):
    # Room at the top for the title and a note under it.
    figure.tight_layout(rect=(0, 0, 1, 0.91))
    figure.savefig(os.path.join(out_dir, name))
    plt.close(figure)
    return name


def plot_with_band(ax, points, colour, label, **style):
    """A middle line and, shaded around it, the band from low to high: points are (x, middle, low, high)."""
    xs = [p[0] for p in points]
    ax.plot(xs, [p[1] for p in points], color=colour, label=label, **style)
    ax.fill_between(xs, [p[2] for p in points], [p[3] for p in points], color=colour, alpha=0.15, linewidth=0)


def sample_sizes(counts):
    counts = [n for n in counts if n]
    if not counts:
        return "no finished levels"
    low, high = min(counts), max(counts)
    return f"n = {low} levels at each point" if low == high else f"n = {low} to {high} levels a point"


def chart_win_rate_by_level(groups, levels_wanted, out_dir):
    figure, axes = panels(
        groups,
        "Win rate by level number (won without being knocked out), with 95 % intervals",
        "level number",
        "share of careers that won it",
    )
    for ax, group in zip(axes, groups):
        counts = []
        for skill, runs in group.runs_by_skill.items():
            rows = [win_rate_with_interval(levels) for levels in by_number(runs, levels_wanted)]
            shown = [(i + 1, row) for i, row in enumerate(rows) if row["rate"] is not None]
            counts += [row["n"] for _, row in shown]
            plot_with_band(ax, [(x, row["rate"], row["low"], row["high"]) for x, row in shown],
                           colour_of(groups, skill), skill_label(skill), marker=".")
        ax.set_ylim(0, 1.02)
        ax.yaxis.set_major_formatter(matplotlib.ticker.PercentFormatter(1.0))
        ax.text(0.99, 0.02, sample_sizes(counts), transform=ax.transAxes, ha="right", fontsize=8, color="#444444")
        ax.legend(loc="lower left", fontsize=8, bbox_to_anchor=(0, 0.05))
    mark_coinciding(figure, axes)
    return save(figure, out_dir, "win-rate-by-level.png")


def chart_win_rate_by_kind(groups, out_dir):
    figure, axes = panels(
        groups, "Win rate by kind of level (won without being knocked out)", "kind of level", "share of levels won"
    )
    for ax, group in zip(axes, groups):
        count = len(group.runs_by_skill)
        width = 0.8 / max(1, count)
        for i, (skill, runs) in enumerate(group.runs_by_skill.items()):
            levels = levels_of(runs)
            rows = [win_rate_with_interval([lv for lv in levels if lv.kind == kind]) for kind in KINDS]
            rates = [row["rate"] or 0.0 for row in rows]
            xs = [k + (i - (count - 1) / 2) * width for k in range(len(KINDS))]
            bars = ax.bar(xs, rates, width, color=colour_of(groups, skill), label=skill_label(skill))
            ax.bar_label(bars, labels=[f"{r:.0%}\nn={row['n']}" for r, row in zip(rates, rows)], fontsize=7)
        ax.set_xticks(range(len(KINDS)), [kind.lower() for kind in KINDS])
        ax.set_ylim(0, 1.2)
        ax.yaxis.set_major_formatter(matplotlib.ticker.PercentFormatter(1.0))
        ax.legend(loc="lower right", fontsize=8)
    return save(figure, out_dir, "win-rate-by-kind.png")


def running_totals(runs, levels_wanted):
    """Per level played, each career's coins in hand after it."""
    hand = [[] for _ in range(levels_wanted)]
    for run in runs:
        balance = 0
        for level in run.career.levels[:levels_wanted]:
            balance += level.earned - level.spent
            hand[level.index].append(balance)
    return hand


def chart_coins(groups, levels_wanted, out_dir):
    figure, axes = panels(
        groups,
        "Coins in hand after each level (mean, and the middle half of the careers), against the shop prices",
        "levels played",
        "coins in hand",
        height=5.6,
    )
    by_price = {}
    for (shop, page), price in sorted(shop_prices([r for g in groups for r in all_runs(g.runs_by_skill)]).items()):
        by_price.setdefault(price, []).append(f"{page.lower()} {SHOP_NAMES.get(shop, shop)}")
    for ax, group in zip(axes, groups):
        for skill, runs in group.runs_by_skill.items():
            hand = running_totals(runs, levels_wanted)
            points = [(i + 1, mean(values), quantiles(values)["p25"], quantiles(values)["p75"])
                      for i, values in enumerate(hand) if values]
            plot_with_band(ax, points, colour_of(groups, skill), skill_label(skill), linewidth=2)
        for price, names in sorted(by_price.items()):
            ax.axhline(price, color="#777777", linewidth=0.9, linestyle="-.")
            ax.annotate(f"{price}: " + ", ".join(names), (1, price), xycoords=("axes fraction", "data"),
                        xytext=(-4, 3), textcoords="offset points", ha="right", fontsize=7, color="#444444")
        if by_price:
            ax.set_ylim(0, max(by_price) * 1.15)
        ax.legend(fontsize=8, loc="upper left")
    mark_coinciding(figure, axes)
    return save(figure, out_dir, "coins.png")


def all_runs(runs_by_skill):
    return [run for runs in runs_by_skill.values() for run in runs]


def chart_player_level(groups, levels_wanted, out_dir):
    figure, axes = panels(
        groups,
        "Player level over levels played (median, and the middle half of the careers)",
        "levels played",
        "player level at the start",
    )
    for ax, group in zip(axes, groups):
        for skill, runs in group.runs_by_skill.items():
            table = by_number(runs, levels_wanted)
            spread = [(i + 1, quantiles([lv.player_level for lv in levels])) for i, levels in enumerate(table)]
            points = [(x, q["median"], q["p25"], q["p75"]) for x, q in spread if q]
            plot_with_band(ax, points, colour_of(groups, skill), skill_label(skill))
        ax.legend(fontsize=8, loc="upper left")
    mark_coinciding(figure, axes)
    return save(figure, out_dir, "player-level.png")


def chart_final_player_level(groups, out_dir):
    """The distribution of the player level reached: every career a dot, a box per skill."""
    figure, ax = plt.subplots(figsize=(max(10, 3 * len(groups) * len(groups[0].runs_by_skill)), 4.8), dpi=100)
    ax.set_title("Player level reached at the end of the career (each dot a career; box: the middle half)",
                 fontsize=12, loc="left")
    ax.set_ylabel("player level")
    place, ticks, names = 0, [], []
    for group in groups:
        for skill, runs in group.runs_by_skill.items():
            reached = final_player_levels(runs)
            colour = colour_of(groups, skill)
            if reached:
                ax.boxplot([reached], positions=[place], widths=0.6, showfliers=False,
                           medianprops={"color": colour, "linewidth": 2})
                # Spread sideways by their order, so equal levels stay apart.
                offsets = [((i * 0.618) % 1 - 0.5) * 0.5 for i in range(len(reached))]
                ax.scatter([place + o for o in offsets], reached, s=10, color=colour, alpha=0.6)
            ticks.append(place)
            names.append(f"{skill_label(skill)}\n{group.label}\nn={len(reached)}" if len(groups) > 1
                         else f"{skill_label(skill)}\nn={len(reached)}")
            place += 1
        place += 0.5
    ax.set_xticks(ticks, names, fontsize=8)
    ax.grid(True, axis="y", alpha=0.3)
    return save(figure, out_dir, "player-level-reached.png")


def chart_opponent_level(groups, out_dir):
    figure, ax = plt.subplots(figsize=(10, 4.8), dpi=100)
    ax.set_title("Opponent's level against the player's (duels and bosses; every level of every career)",
                 fontsize=12, loc="left")
    ax.set_xlabel("player level")
    ax.set_ylabel("opponent level")
    ax.grid(True, alpha=0.3)
    levels = [lv for g in groups for lv in levels_of(all_runs(g.runs_by_skill)) if lv.opponent_level is not None]
    for kind, colour, marker in (("DUEL", "#00798c", "o"), ("BOSS", "#d1495b", "^")):
        chosen = [lv for lv in levels if lv.kind == kind]
        won = [lv for lv in chosen if lv.won_outright]
        lost = [lv for lv in chosen if lv.won_outright is False]
        ax.scatter([lv.player_level for lv in won], [lv.opponent_level for lv in won], s=16, color=colour,
                   marker=marker, alpha=0.45, label=f"{kind.lower()}, won outright")
        ax.scatter([lv.player_level for lv in lost], [lv.opponent_level for lv in lost], s=22, facecolors="none",
                   edgecolors=colour, marker=marker, label=f"{kind.lower()}, knocked out (lost or continued)")
    if levels:
        top = max(max(lv.player_level for lv in levels), 1)
        ax.plot([0, top], [0, top], color="#888888", linewidth=0.8, label="same level")
    ax.legend(fontsize=8)
    return save(figure, out_dir, "opponent-level.png")


def chart_time_per_level(groups, levels_wanted, out_dir):
    figure, axes = panels(
        groups, "Time per level, from the start tap to the result (mean)", "level number", "game seconds"
    )
    for ax, group in zip(axes, groups):
        for skill, runs in group.runs_by_skill.items():
            table = by_number(runs, levels_wanted)
            ax.plot(range(1, len(table) + 1), [mean([lv.duration for lv in levels]) for levels in table],
                    color=colour_of(groups, skill), marker=".", label=skill_label(skill))
        ax.set_ylim(bottom=0)
        ax.legend(fontsize=8)
    mark_coinciding(figure, axes)
    return save(figure, out_dir, "time-per-level.png")


def chart_adverts(groups, summary, out_dir):
    """Levels lost, continues and interstitials per hour: combinations side by side, a bar per skill."""
    figure, axes = plt.subplots(1, 3, figsize=(max(12, 4 * len(groups)), 4.6), dpi=100)
    charts = [
        ("fail_share", "Levels lost (not continued)", "share of finished levels", "{:.1%}", True),
        ("continues_per_hour", "Continues through an advert", "per hour of game time", "{:.1f}", False),
        ("interstitials_per_hour", "Interstitials", "per hour of game time", "{:.1f}", False),
    ]
    skills = list(groups[0].runs_by_skill)
    width = 0.8 / len(skills)
    for ax, (key, title, ylabel, style, share) in zip(axes, charts):
        for i, skill in enumerate(skills):
            values = [combo["skills"][f"{skill:g}"][key] or 0.0 for combo in summary["combinations"]]
            xs = [c + (i - (len(skills) - 1) / 2) * width for c in range(len(groups))]
            bars = ax.bar(xs, values, width, color=colour_of(groups, skill), label=skill_label(skill))
            ax.bar_label(bars, labels=[style.format(v) for v in values], fontsize=7)
        ax.set_xticks(range(len(groups)), [g.label for g in groups], fontsize=8)
        ax.set_title(title, loc="left", fontsize=10)
        ax.set_ylabel(ylabel)
        if share:
            ax.yaxis.set_major_formatter(matplotlib.ticker.PercentFormatter(1.0))
        ax.grid(True, axis="y", alpha=0.3)
    axes[0].legend(fontsize=8)
    return save(figure, out_dir, "adverts.png")


# ---- the page --------------------------------------------------------------


def number(value, style="{:.0f}"):
    """A cell of the table: a number in `style`, or (no style) text as it is."""
    if value is None:
        return "–"
    return html.escape(value) if style is None else style.format(value)


HEADLINES = [
    ("careers", "careers", "{:.0f}"),
    ("stuck_or_crashed", "stuck or crashed", "{:.0f}"),
    ("levels_finished", "levels finished", "{:.0f}"),
    ("win_rate", "win rate (won without being knocked out)", "{:.0%}"),
    ("win_rate_in_the_end", "won in the end (advert continues too)", "{:.0%}"),
    ("win_rate_level_4", "win rate on level 4", "{:.0%}"),
    ("win_rate_QUEST", "win rate, quests", "{:.0%}"),
    ("win_rate_DUEL", "win rate, duels", "{:.0%}"),
    ("win_rate_BOSS", "win rate, bosses", "{:.0%}"),
    ("first_hat_level_median", "first hat bought on level (median)", "{:.0f}"),
    ("careers_with_hat", "careers that bought a hat", "{:.0f}"),
    ("coins_earned_by_first_hat_median", "coins earned by the first hat (median)", "{:.0f}"),
    ("continued_share", "levels continued through an advert", "{:.1%}"),
    ("continues_per_hour", "continues per hour", "{:.1f}"),
    ("fails", "levels lost (Fail: not continued)", "{:.0f}"),
    ("fail_share", "levels lost, share of those finished", "{:.1%}"),
    ("fails_DUEL", "levels lost, duels", "{:.0f}"),
    ("fails_BOSS", "levels lost, bosses", "{:.0f}"),
    ("interstitials_per_hour", "interstitials per hour", "{:.1f}"),
    ("seconds_per_level", "seconds per level (mean)", "{:.0f}"),
    ("final_player_level_median", "player level at the end (median)", "{:.0f}"),
    ("final_player_level_range", "player level at the end (lowest, quartiles, highest)", None),
]


def headline(row, key):
    for prefix, table in (("win_rate_", "win_rate_by_kind"), ("fails_", "fails_by_kind")):
        if key.startswith(prefix) and key[len(prefix) :] in KINDS:
            return row[table][key[len(prefix) :]]
    if key == "final_player_level_range":
        q = row["final_player_level"]
        return None if q is None else " · ".join(f"{q[k]:g}" for k in ("min", "p25", "median", "p75", "max"))
    return row[key]


def write_page(out_dir, summary, charts, runs, elapsed):
    columns = [(combo, skill, row) for combo in summary["combinations"] for skill, row in combo["skills"].items()]
    several = len(summary["combinations"]) > 1
    top = (
        "<tr><th></th>"
        + "".join(
            f'<th colspan="{len(combo["skills"])}">{html.escape(combo["label"])}</th>'
            for combo in summary["combinations"]
        )
        + "</tr>"
        if several
        else ""
    )
    head = top + "<tr><th></th>" + "".join(
        f"<th>{html.escape(skill_label(float(skill)))}</th>" for _, skill, _ in columns
    ) + "</tr>"
    rows = "".join(
        "<tr><th>{}</th>{}</tr>".format(
            html.escape(label),
            "".join(
                f"<td>{number(headline(row, key), style)}</td>"
                for _, _, row in columns
            ),
        )
        for key, label, style in HEADLINES
    )
    failed = [run for run in runs if run.problems]
    if failed:
        items = "".join(
            "<tr><td>{}</td><td>{}</td><td>{}</td><td><code>{}</code></td></tr>".format(
                html.escape(run.name),
                run.seed,
                html.escape("; ".join(run.problems)),
                html.escape(run.replay or run.trace),
            )
            for run in failed
        )
        stuck = (
            "<table><tr><th>career</th><th>seed</th><th>what went wrong</th><th>replay it from</th></tr>"
            f"{items}</table>"
        )
    else:
        stuck = "<p class=good>None: every career finished all its levels.</p>"
    figures = "".join(
        f'<figure><img src="{html.escape(name)}" alt="{html.escape(title)}"></figure>' for name, title in charts
    )
    levels = summary["levels"]
    careers = sum(row["careers"] for _, _, row in columns)
    skills = len(summary["combinations"][0]["skills"])
    swept = (
        f" {len(summary['combinations'])} combinations of "
        + ", ".join(f"{name} ({', '.join(map(str, values))})" for name, values in summary["sweep"].items())
        + ", each career played with the same seed in every combination;"
        if several
        else ""
    )
    page = f"""<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Frutty Duel balance report</title>
<style>
body {{ font-family: sans-serif; margin: 24px auto; max-width: 1240px; color: #222; }}
h1 {{ margin-bottom: 4px; }} .sub {{ color: #666; margin-top: 0; }}
table {{ border-collapse: collapse; margin: 12px 0 24px; }}
th, td {{ border: 1px solid #ccc; padding: 4px 10px; text-align: right; }}
th:first-child {{ text-align: left; }} tr:nth-child(even) {{ background: #f6f6f6; }}
figure {{ margin: 0 0 18px; }} img {{ max-width: 100%; border: 1px solid #eee; }}
.good {{ color: #2a7a2a; }}
</style></head><body>
<h1>Frutty Duel balance report</h1>
<p class=sub>{careers} autoplayed careers of {levels} levels from a fresh install, {skills} skills;{swept}
played in {elapsed:.0f} s.</p>
<h2>Headline numbers</h2>
<table>{head}{rows}</table>
<h2>Careers that got stuck or crashed</h2>
{stuck}
<h2>Charts</h2>
{figures}
</body></html>
"""
    with open(os.path.join(out_dir, "index.html"), "w", encoding="utf-8") as out:
        out.write(page)
    with open(os.path.join(out_dir, "summary.json"), "w", encoding="utf-8") as out:
        json.dump(summary, out, indent=1)


def write_report(out_dir, runs, levels_wanted, elapsed, combinations=({},)):
    """The page, its charts and summary.json; `combinations` are the tuning values
    of each sweep combination, in the order of the runs' `combination`."""
    groups = [Group(combination_label(tuning), tuning, {}) for tuning in combinations]
    for run in runs:
        groups[run.combination or 0].runs_by_skill.setdefault(run.skill, []).append(run)
        run.check()
    sweep = {}
    for tuning in combinations:
        for name, value in tuning.items():
            sweep.setdefault(name, [])
            if value not in sweep[name]:
                sweep[name].append(value)
    summary = {
        "levels": levels_wanted,
        "sweep": sweep,
        "combinations": [
            {"label": group.label, "tuning": group.tuning,
             "skills": summarise(group.runs_by_skill, levels_wanted)["skills"]}
            for group in groups
        ],
    }
    charts = [
        (chart_win_rate_by_level(groups, levels_wanted, out_dir), "win rate by level"),
        (chart_win_rate_by_kind(groups, out_dir), "win rate by kind"),
        (chart_coins(groups, levels_wanted, out_dir), "coins over levels"),
        (chart_player_level(groups, levels_wanted, out_dir), "player level"),
        (chart_final_player_level(groups, out_dir), "player level reached"),
        (chart_opponent_level(groups, out_dir), "opponent level against player level"),
        (chart_time_per_level(groups, levels_wanted, out_dir), "time per level"),
        (chart_adverts(groups, summary, out_dir), "levels lost, continues and interstitials"),
    ]
    write_page(out_dir, summary, charts, runs, elapsed)
    return summary
