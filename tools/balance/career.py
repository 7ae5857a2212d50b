"""One autoplayed career read back from its --trace file and analytics.jsonl.

A career is cut into levels at each `level` event, which the game traces when
the main scene opens for the next level. Everything between two of them
belongs to that level: the reward and the shopping on the menu before the
start, the `start` itself, the coins picked up and paid out, the advert
continues and the result, which is the analytics progression event that
follows the start (Complete: won, Fail: lost). A level lost and continued
through a rewarded advert can still be won in the end; a level is won
outright when the player was never knocked out in it.
"""

import json
from dataclasses import dataclass, field


@dataclass
class Level:
    index: int  # 0-based, in the order played
    kind: str = ""  # QUEST, DUEL or BOSS
    number: int = 0  # as the player sees it
    player_level: int = 0
    opponent_level: int | None = None  # duels and bosses only
    coins_at_start: int | None = None
    started_at: float | None = None  # game seconds
    ended_at: float | None = None
    won: bool | None = None  # the result in the end; None: never finished
    deaths: int = 0  # the player knocked out, continued or not
    continues: int = 0  # lost and continued through a rewarded advert
    interstitials: int = 0
    earned: int = 0  # pickups, payouts and rewards
    spent: int = 0
    purchases: list = field(default_factory=list)  # (shop, price)

    @property
    def finished(self):
        return self.won is not None

    @property
    def won_outright(self):
        """Won without being knocked out once: the fight itself was won."""
        return None if self.won is None else self.won and self.deaths == 0

    @property
    def duration(self):
        if self.started_at is None or self.ended_at is None:
            return None
        return self.ended_at - self.started_at


@dataclass
class Career:
    levels: list = field(default_factory=list)
    prices: dict = field(default_factory=dict)  # shop -> [(page, price)]
    play_time: float = 0.0  # game seconds, the last traced moment
    # Start events whose coins in hand differ from the sum of everything
    # earned and spent before them: the trace missed a coin source.
    ledger_mismatches: int = 0
    # Analytics results that analytics.jsonl and the trace disagree on.
    analytics_mismatches: int = 0

    @property
    def finished_levels(self):
        return [level for level in self.levels if level.finished]

    def first_purchase(self, shop, page):
        """The first level (its Level) at whose menu `page` of `shop` was bought, or None."""
        price = dict(self.prices.get(shop, [])).get(page)
        for level in self.levels:
            if price is not None and (shop, price) in level.purchases:
                return level
        return None


def events_of(text):
    """The JSON objects of JSON-lines text; a line cut short by a crash is skipped."""
    events = []
    for line in (text or "").splitlines():
        try:
            events.append(json.loads(line))
        except json.JSONDecodeError:
            pass
    return events


def read_events(path):
    """The JSON objects of a JSON-lines file, as events_of reads them; none when it is missing."""
    try:
        with open(path, encoding="utf-8") as lines:
            return events_of(lines.read())
    except FileNotFoundError:
        return []


def progression_results(events):
    """The finished levels' results in order, from progression analytics: [(level, won)]."""
    results = []
    for event in events:
        if event.get("type") == "progression" and event.get("status") in ("Complete", "Fail"):
            results.append((event.get("level"), event["status"] == "Complete"))
    return results


def parse_career(trace_events, analytics_events=None):
    career = Career()
    level = None
    balance = 0
    for event in trace_events:
        kind = event.get("event")
        career.play_time = max(career.play_time, event.get("t", 0.0))
        if kind == "level":
            level = Level(index=len(career.levels), kind=event.get("kind", ""))
            career.levels.append(level)
            continue
        if kind == "prices":
            career.prices[event["shop"]] = [(page["page"], page["price"]) for page in event["pages"]]
            continue
        if level is None:
            continue
        if kind == "start":
            level.kind = event.get("kind", level.kind)
            level.number = event.get("number", 0)
            level.player_level = event.get("player_level", 0)
            level.opponent_level = event.get("opponent_level")
            level.coins_at_start = event.get("coins")
            level.started_at = event["t"]
            if level.coins_at_start is not None and level.coins_at_start != balance:
                career.ledger_mismatches += 1
                balance = level.coins_at_start
        elif kind == "coin":
            level.earned += 1
            balance += 1
        elif kind in ("payout", "reward"):
            level.earned += event.get("coins", 0)
            balance += event.get("coins", 0)
        elif kind == "purchase":
            level.spent += event["price"]
            level.purchases.append((event["shop"], event["price"]))
            balance -= event["price"]
        elif kind == "death" and event.get("fighter") == "player":
            level.deaths += 1
        elif kind == "rematch":
            level.continues += 1
        elif kind == "ad" and event.get("kind") == "interstitial" and event.get("action") == "show":
            level.interstitials += 1
        elif (
            kind == "analytics"
            and event.get("type") == "progression"
            and event.get("status") in ("Complete", "Fail")
            and level.started_at is not None
        ):
            level.won = event["status"] == "Complete"
            level.ended_at = event["t"]
    if analytics_events is not None:
        traced = progression_results(trace_events)
        stored = progression_results(analytics_events)
        career.analytics_mismatches = sum(a != b for a, b in zip(traced, stored)) + abs(len(traced) - len(stored))
    return career


def load_career(trace_path, analytics_path=None):
    analytics = read_events(analytics_path) if analytics_path else None
    return parse_career(read_events(trace_path), analytics)
