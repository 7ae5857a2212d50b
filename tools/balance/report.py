"""Turns played careers into the balance report: headline numbers, charts, index.html."""

import html
import json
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

    @property
    def name(self):
        return f"{self.skill:g}-{self.number}"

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
            "final_player_level_median": median(
                [run.career.levels[-1].player_level for run in runs if run.career.levels]
            ),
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


def skill_label(skill):
    names = {0.2: "weak", 0.5: "average", 0.9: "strong"}
    return f"skill {skill:g}" + (f" ({names[skill]})" if skill in names else "")


def new_chart(title, xlabel, ylabel):
    figure, axes = plt.subplots(figsize=(10, 4.8), dpi=100)
    axes.set_title(title, fontsize=13, loc="left")
    axes.set_xlabel(xlabel)
    axes.set_ylabel(ylabel)
    axes.grid(True, alpha=0.3)
    return figure, axes


def save(figure, out_dir, name):
    figure.tight_layout()
    figure.savefig(os.path.join(out_dir, name))
    plt.close(figure)
    return name


def chart_win_rate_by_level(runs_by_skill, levels_wanted, out_dir):
    figure, axes = new_chart(
        "Win rate by level number (won without being knocked out)", "level number", "share of careers that won it"
    )
    for colour, (skill, runs) in zip(COLOURS, runs_by_skill.items()):
        rates = [win_rate(levels) for levels in by_number(runs, levels_wanted)]
        xs = [i + 1 for i, r in enumerate(rates) if r is not None]
        axes.plot(xs, [r for r in rates if r is not None], marker=".", color=colour, label=skill_label(skill))
    # Close to 100 % the differences are what matters: the axis starts near the lowest rate.
    lowest = min((line.get_ydata().min() for line in axes.get_lines() if len(line.get_ydata())), default=0.0)
    axes.set_ylim(max(0.0, min(0.5, lowest - 0.05)), 1.01)
    axes.yaxis.set_major_formatter(matplotlib.ticker.PercentFormatter(1.0))
    axes.legend(loc="lower left")
    return save(figure, out_dir, "win-rate-by-level.png")


def chart_win_rate_by_kind(runs_by_skill, out_dir):
    figure, axes = new_chart(
        "Win rate by kind of level (won without being knocked out)", "kind of level", "share of levels won"
    )
    width = 0.8 / max(1, len(runs_by_skill))
    for i, (colour, (skill, runs)) in enumerate(zip(COLOURS, runs_by_skill.items())):
        levels = levels_of(runs)
        rates = [win_rate([lv for lv in levels if lv.kind == kind]) or 0.0 for kind in KINDS]
        xs = [k + (i - (len(runs_by_skill) - 1) / 2) * width for k in range(len(KINDS))]
        bars = axes.bar(xs, rates, width, color=colour, label=skill_label(skill))
        axes.bar_label(bars, labels=[f"{r:.0%}" for r in rates], fontsize=8)
    axes.set_xticks(range(len(KINDS)), [kind.lower() for kind in KINDS])
    axes.set_ylim(0, 1.1)
    axes.yaxis.set_major_formatter(matplotlib.ticker.PercentFormatter(1.0))
    axes.legend(loc="lower right")
    return save(figure, out_dir, "win-rate-by-kind.png")


def chart_coins(runs_by_skill, levels_wanted, out_dir):
    figure, (hand_axes, total_axes) = plt.subplots(
        2, 1, figsize=(10, 8), dpi=100, sharex=True, gridspec_kw={"height_ratios": [3, 2]}
    )
    hand_axes.set_title("Coins in hand after each level (mean per career), against the shop prices", loc="left")
    hand_axes.set_ylabel("coins in hand")
    total_axes.set_title("Coins earned and spent so far (mean per career)", loc="left")
    total_axes.set_ylabel("coins")
    total_axes.set_xlabel("levels played")
    for colour, (skill, runs) in zip(COLOURS, runs_by_skill.items()):
        # Per career, the running totals after each level played.
        earned = [[] for _ in range(levels_wanted)]
        spent = [[] for _ in range(levels_wanted)]
        for run in runs:
            total_in, total_out = 0, 0
            for level in run.career.levels[:levels_wanted]:
                total_in += level.earned
                total_out += level.spent
                earned[level.index].append(total_in)
                spent[level.index].append(total_out)
        xs = range(1, levels_wanted + 1)
        hand = [mean([a - b for a, b in zip(ins, outs)]) for ins, outs in zip(earned, spent)]
        hand_axes.plot(xs, hand, color=colour, linewidth=2, label=skill_label(skill))
        total_axes.plot(xs, [mean(v) for v in earned], color=colour, linewidth=1.5, label=f"{skill_label(skill)}, earned")
        total_axes.plot(xs, [mean(v) for v in spent], color=colour, linestyle="--", linewidth=1.5, label="spent")
    by_price = {}
    for (shop, page), price in sorted(shop_prices(all_runs(runs_by_skill)).items()):
        by_price.setdefault(price, []).append(f"{page.lower()} {SHOP_NAMES.get(shop, shop)}")
    for price, names in sorted(by_price.items()):
        hand_axes.axhline(price, color="#777777", linewidth=0.9, linestyle="-.")
        hand_axes.annotate(
            f"{price}: " + ", ".join(names),
            (1, price),
            xycoords=("axes fraction", "data"),
            xytext=(-4, 3),
            textcoords="offset points",
            ha="right",
            fontsize=8,
            color="#444444",
        )
    if by_price:
        hand_axes.set_ylim(0, max(by_price) * 1.15)
    for axes in (hand_axes, total_axes):
        axes.grid(True, alpha=0.3)
    hand_axes.legend(fontsize=8, loc="upper left")
    total_axes.legend(fontsize=8, ncol=len(runs_by_skill), loc="upper left")
    return save(figure, out_dir, "coins.png")


def all_runs(runs_by_skill):
    return [run for runs in runs_by_skill.values() for run in runs]


def plot_mean_by_level(axes, runs_by_skill, levels_wanted, value, **style):
    """One line per skill: the mean of value(level) over the careers, level by level."""
    for colour, (skill, runs) in zip(COLOURS, runs_by_skill.items()):
        table = by_number(runs, levels_wanted)
        axes.plot(
            range(1, len(table) + 1),
            [mean([value(lv) for lv in levels]) for levels in table],
            color=colour,
            label=skill_label(skill),
            **style,
        )
    axes.legend()


def chart_player_level(runs_by_skill, levels_wanted, out_dir):
    figure, axes = new_chart("Player level over levels played (mean)", "levels played", "player level at the start")
    plot_mean_by_level(axes, runs_by_skill, levels_wanted, lambda lv: lv.player_level)
    return save(figure, out_dir, "player-level.png")


def chart_opponent_level(runs_by_skill, out_dir):
    figure, axes = new_chart(
        "Opponent's level against the player's (duels and bosses; every level of every career)",
        "player level",
        "opponent level",
    )
    levels = [lv for lv in levels_of(all_runs(runs_by_skill)) if lv.opponent_level is not None]
    for kind, colour, marker in (("DUEL", "#00798c", "o"), ("BOSS", "#d1495b", "^")):
        chosen = [lv for lv in levels if lv.kind == kind]
        won = [lv for lv in chosen if lv.won_outright]
        lost = [lv for lv in chosen if lv.won_outright is False]
        axes.scatter(
            [lv.player_level for lv in won],
            [lv.opponent_level for lv in won],
            s=16,
            color=colour,
            marker=marker,
            alpha=0.45,
            label=f"{kind.lower()}, won outright",
        )
        axes.scatter(
            [lv.player_level for lv in lost],
            [lv.opponent_level for lv in lost],
            s=22,
            facecolors="none",
            edgecolors=colour,
            marker=marker,
            label=f"{kind.lower()}, knocked out (lost or continued)",
        )
    if levels:
        top = max(max(lv.player_level for lv in levels), 1)
        axes.plot([0, top], [0, top], color="#888888", linewidth=0.8, label="same level")
    axes.legend(fontsize=8)
    return save(figure, out_dir, "opponent-level.png")


def chart_time_per_level(runs_by_skill, levels_wanted, out_dir):
    figure, axes = new_chart(
        "Time per level, from the start tap to the result (mean)", "level number", "game seconds"
    )
    plot_mean_by_level(axes, runs_by_skill, levels_wanted, lambda lv: lv.duration, marker=".")
    axes.set_ylim(bottom=0)
    return save(figure, out_dir, "time-per-level.png")


def chart_adverts(summary, out_dir):
    figure, (left, right) = plt.subplots(1, 2, figsize=(10, 4.2), dpi=100)
    skills = list(summary["skills"].items())
    names = [skill_label(float(skill)) for skill, _ in skills]
    continued = [row["continued_share"] or 0.0 for _, row in skills]
    lost = [row["fail_share"] or 0.0 for _, row in skills]
    per_hour = [row["interstitials_per_hour"] or 0.0 for _, row in skills]
    places = range(len(skills))
    width = 0.38
    bars = left.bar([p - width / 2 for p in places], continued, width, color=COLOURS[: len(skills)])
    left.bar_label(bars, labels=[f"{v:.1%}" for v in continued])
    bars = left.bar([p + width / 2 for p in places], lost, width, color="#bbbbbb", hatch="//")
    left.bar_label(bars, labels=[f"{v:.1%}" for v in lost])
    left.set_xticks(list(places), names)
    left.set_title("Levels continued through an advert (plain) and lost (hatched)", loc="left", fontsize=10)
    left.set_ylabel("share of finished levels")
    left.yaxis.set_major_formatter(matplotlib.ticker.PercentFormatter(1.0))
    bars = right.bar(names, per_hour, color=COLOURS[: len(skills)])
    right.bar_label(bars, labels=[f"{v:.1f}" for v in per_hour])
    right.set_title("Interstitials per hour of play", loc="left")
    right.set_ylabel("interstitials per hour of game time")
    for axes in (left, right):
        axes.grid(True, axis="y", alpha=0.3)
        axes.tick_params(axis="x", labelsize=8)
    return save(figure, out_dir, "adverts.png")


# ---- the page --------------------------------------------------------------


def number(value, style="{:.0f}"):
    return "–" if value is None else style.format(value)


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
    ("fails", "levels lost (Fail: not continued)", "{:.0f}"),
    ("fail_share", "levels lost, share of those finished", "{:.1%}"),
    ("fails_DUEL", "levels lost, duels", "{:.0f}"),
    ("fails_BOSS", "levels lost, bosses", "{:.0f}"),
    ("interstitials_per_hour", "interstitials per hour", "{:.1f}"),
    ("seconds_per_level", "seconds per level (mean)", "{:.0f}"),
    ("final_player_level_median", "player level at the end (median)", "{:.0f}"),
]


def headline(row, key):
    for prefix, table in (("win_rate_", "win_rate_by_kind"), ("fails_", "fails_by_kind")):
        if key.startswith(prefix) and key[len(prefix) :] in KINDS:
            return row[table][key[len(prefix) :]]
    return row[key]


def write_page(out_dir, summary, charts, runs, elapsed):
    skills = list(summary["skills"].items())
    head = "".join(f"<th>{html.escape(skill_label(float(skill)))}</th>" for skill, _ in skills)
    rows = "".join(
        "<tr><th>{}</th>{}</tr>".format(
            html.escape(label), "".join(f"<td>{number(headline(row, key), style)}</td>" for _, row in skills)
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
    page = f"""<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Frutty Duel balance report</title>
<style>
body {{ font-family: sans-serif; margin: 24px auto; max-width: 1040px; color: #222; }}
h1 {{ margin-bottom: 4px; }} .sub {{ color: #666; margin-top: 0; }}
table {{ border-collapse: collapse; margin: 12px 0 24px; }}
th, td {{ border: 1px solid #ccc; padding: 4px 10px; text-align: right; }}
th:first-child {{ text-align: left; }} tr:nth-child(even) {{ background: #f6f6f6; }}
figure {{ margin: 0 0 18px; }} img {{ max-width: 100%; border: 1px solid #eee; }}
.good {{ color: #2a7a2a; }}
</style></head><body>
<h1>Frutty Duel balance report</h1>
<p class=sub>{sum(row["careers"] for _, row in skills)} autoplayed careers of {levels} levels from a fresh
install, {len(skills)} skills; played in {elapsed:.0f} s.</p>
<h2>Headline numbers</h2>
<table><tr><th></th>{head}</tr>{rows}</table>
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


def write_report(out_dir, runs, levels_wanted, elapsed):
    runs_by_skill = {}
    for run in runs:
        runs_by_skill.setdefault(run.skill, []).append(run)
    for run in runs:
        run.check()
    summary = summarise(runs_by_skill, levels_wanted)
    charts = [
        (chart_win_rate_by_level(runs_by_skill, levels_wanted, out_dir), "win rate by level"),
        (chart_win_rate_by_kind(runs_by_skill, out_dir), "win rate by kind"),
        (chart_coins(runs_by_skill, levels_wanted, out_dir), "coins over levels"),
        (chart_player_level(runs_by_skill, levels_wanted, out_dir), "player level"),
        (chart_opponent_level(runs_by_skill, out_dir), "opponent level against player level"),
        (chart_time_per_level(runs_by_skill, levels_wanted, out_dir), "time per level"),
        (chart_adverts(summary, out_dir), "adverts"),
    ]
    write_page(out_dir, summary, charts, runs, elapsed)
    return summary
