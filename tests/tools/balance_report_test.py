"""tools/balance-report against the game it plays, and its trace reader on traces made by hand.

Usage: balance_report_test.py PATH/TO/frutty-duel
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools")
sys.path.insert(0, TOOLS)

from balance import career, report  # noqa: E402

BINARY = None


class ReportAgreesWithTheTraces(unittest.TestCase):
    """A tiny report, played for real, and its numbers counted again from the traces it read."""

    @classmethod
    def setUpClass(cls):
        cls.out = tempfile.mkdtemp(prefix="balance-report-test-")
        cls.run_output = subprocess.run(
            [
                os.path.join(TOOLS, "balance-report"),
                "--careers=2",
                "--levels=3",
                "--skills=0.5",
                f"--out={cls.out}",
                f"--binary={BINARY}",
                "--jobs=2",
                "--keep",
            ],
            capture_output=True,
            text=True,
            timeout=240,
            check=False,
        )
        with open(os.path.join(cls.out, "summary.json"), encoding="utf-8") as summary:
            cls.summary = json.load(summary)["combinations"][0]["skills"]["0.5"]

    def test_it_runs_and_writes_the_page_with_every_picture(self):
        self.assertEqual(self.run_output.returncode, 0, self.run_output.stderr)
        self.assertIn("[2/2]", self.run_output.stdout, "progress is printed")
        with open(os.path.join(self.out, "index.html"), encoding="utf-8") as page:
            text = page.read()
        pictures = [part.split('"')[0] for part in text.split('<img src="')[1:]]
        self.assertGreaterEqual(len(pictures), 7)
        for picture in pictures:
            with open(os.path.join(self.out, picture), "rb") as png:
                self.assertEqual(png.read(8), b"\x89PNG\r\n\x1a\n", picture)
        self.assertIn("every career finished all its levels", text)

    def test_the_numbers_are_those_of_the_trace(self):
        self.assertEqual(self.summary["careers"], 2)
        self.assertEqual(self.summary["stuck_or_crashed"], 0)
        self.assertEqual(self.summary["levels_finished"], 6)
        first = self.summary["careers_list"][0]
        # Counted here straight from the trace, without the tool's reader.
        wins = losses = earned = spent = 0
        with open(first["trace"], encoding="utf-8") as trace:
            for line in trace:
                event = json.loads(line)
                kind = event["event"]
                if kind == "analytics" and event.get("type") == "progression":
                    wins += event["status"] == "Complete"
                    losses += event["status"] == "Fail"
                elif kind == "coin":
                    earned += 1
                elif kind in ("payout", "reward"):
                    earned += event["coins"]
                elif kind == "purchase":
                    spent += event["price"]
        self.assertEqual(wins + losses, 3)
        self.assertEqual((first["wins"], first["losses"]), (wins, losses))
        self.assertEqual((first["earned"], first["spent"]), (earned, spent))
        self.assertGreater(earned, 0)
        lost = sum(run["losses"] for run in self.summary["careers_list"])
        self.assertEqual(self.summary["fails"], lost)
        self.assertEqual(sum(self.summary["fails_by_kind"].values()), lost)

    def test_the_coins_in_hand_at_each_start_follow_from_the_trace(self):
        first = self.summary["careers_list"][0]
        data = os.path.join(os.path.dirname(first["trace"]), "data", "analytics.jsonl")
        played = career.load_career(first["trace"], data)
        self.assertEqual(played.ledger_mismatches, 0)
        self.assertEqual(played.analytics_mismatches, 0)
        self.assertEqual([level.number for level in played.levels], [1, 2, 3])


class BuildsAreNotMixed(unittest.TestCase):
    def test_a_game_that_reports_another_build_than_the_first_stops_the_report(self):
        folder = tempfile.mkdtemp(prefix="balance-report-builds-")
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        # Another build from its second --version on, as a worker's copy would be.
        game = os.path.join(folder, "frutty-duel")
        with open(game, "w", encoding="utf-8") as script:
            script.write(
                "#!/bin/sh\n"
                f'if [ "$1" = --version ] && [ -e {folder}/asked ]; then echo frutty-duel 0.0.1+other; exit 0; fi\n'
                f'[ "$1" = --version ] && touch {folder}/asked\n'
                f'exec {BINARY} "$@"\n'
            )
        os.chmod(game, 0o755)
        done = subprocess.run(
            [os.path.join(TOOLS, "balance-report"), "--careers=3", "--levels=1", "--skills=0.5", "--jobs=1",
             f"--out={folder}/out", f"--binary={game}"],
            capture_output=True, text=True, timeout=120, check=False,
        )
        self.assertEqual(done.returncode, 1, done.stdout + done.stderr)
        self.assertIn("runs frutty-duel 0.0.1+other", done.stderr)
        self.assertIn("does not mix builds", done.stderr)
        self.assertFalse(os.path.exists(os.path.join(folder, "out", "summary.json")))

    def test_a_swept_value_the_game_refuses_stops_the_tool_before_it_plays(self):
        out = tempfile.mkdtemp(prefix="balance-report-refused-")
        self.addCleanup(shutil.rmtree, out, ignore_errors=True)
        done = subprocess.run(
            [os.path.join(TOOLS, "balance-report"), "--careers=1", "--levels=1", f"--binary={BINARY}",
             "--sweep", "baseHp=10,0", f"--out={out}"],
            capture_output=True, text=True, timeout=120, check=False,
        )
        self.assertEqual(done.returncode, 2)
        self.assertIn("baseHp wants a whole number from 1 to 1000; got 0", done.stderr)


def event(t, name, **fields):
    return {"t": t, "event": name, **fields}


def progression(t, status, level):
    return event(t, "analytics", type="progression", status=status, level=str(level))


class CareerReader(unittest.TestCase):
    """The reader on small traces of the shapes a career can take."""

    def test_a_lost_duel_continued_through_an_advert_and_then_won(self):
        played = career.parse_career(
            [
                event(0, "level", kind="DUEL"),
                event(1, "reward", coins=27),
                event(2, "purchase", shop="frutty", type=3, price=20),
                event(3, "start", kind="DUEL", number=4, player_level=2, opponent_level=5, coins=7),
                event(9, "death", fighter="player"),
                event(20, "ad", kind="rewarded", action="show"),
                event(35, "rematch"),
                event(40, "death", fighter="bot"),
                progression(41, "Complete", 3),
                event(42, "payout", coins=15, exp=20),
            ]
        )
        (level,) = played.levels
        self.assertEqual((level.kind, level.number, level.player_level, level.opponent_level), ("DUEL", 4, 2, 5))
        self.assertEqual((level.won, level.won_outright, level.deaths, level.continues), (True, False, 1, 1))
        self.assertEqual((level.earned, level.spent, level.duration), (42, 20, 38))
        self.assertEqual(played.ledger_mismatches, 0)

    def test_traces_that_do_not_add_up(self):
        cases = [
            # (what, trace, analytics.jsonl, finished levels, ledger mismatches, analytics mismatches)
            (
                "a crash in the second level, its last line cut short",
                [event(0, "level", kind="QUEST"), event(1, "start", kind="QUEST", number=1, coins=0),
                 progression(5, "Complete", 0), event(6, "level", kind="QUEST"),
                 event(7, "start", kind="QUEST", number=2, coins=0)],
                [progression(5, "Complete", 0)],
                1, 0, 0,
            ),
            (
                "coins in hand that no traced event explains",
                [event(0, "level", kind="QUEST"), event(1, "coin"),
                 event(2, "start", kind="QUEST", number=1, coins=100), progression(5, "Fail", 0)],
                [progression(5, "Fail", 0)],
                1, 1, 0,
            ),
            (
                "analytics.jsonl missing a result the trace has",
                [event(0, "level", kind="BOSS"), event(1, "start", kind="BOSS", number=1, coins=0),
                 progression(5, "Complete", 0)],
                [],
                1, 0, 1,
            ),
        ]
        for what, trace, analytics, finished, ledger, disagreements in cases:
            with self.subTest(what):
                played = career.parse_career(trace, analytics)
                self.assertEqual(len(played.finished_levels), finished)
                self.assertEqual(played.ledger_mismatches, ledger)
                self.assertEqual(played.analytics_mismatches, disagreements)

    def test_a_run_short_of_its_levels_is_listed_with_why(self):
        two_levels = career.parse_career(
            [event(0, "level", kind="QUEST"), event(1, "start", kind="QUEST", number=1, coins=0),
             progression(5, "Complete", 0), event(6, "level", kind="QUEST"),
             event(7, "start", kind="QUEST", number=2, coins=0), progression(9, "Fail", 1)]
        )
        cases = [
            # (exit code, levels wanted, what the listing says)
            (0, 2, []),
            (-11, 2, ["exit code -11"]),
            (None, 2, ["timed out"]),
            (0, 3, ["finished 2 of 3 levels"]),
            (None, 3, ["timed out", "finished 2 of 3 levels"]),
        ]
        for exit_code, wanted, problems in cases:
            with self.subTest(exit_code=exit_code, wanted=wanted):
                run = report.Run(
                    skill=0.5, number=0, seed=1, levels_wanted=wanted, trace="t.jsonl", replay=None,
                    exit_code=exit_code, wall_seconds=1.0, career=two_levels,
                )
                self.assertEqual(run.check(), problems)

    def test_a_line_cut_short_is_skipped(self):
        with tempfile.NamedTemporaryFile("w", suffix=".jsonl", delete=False) as trace:
            trace.write(json.dumps(event(0, "level", kind="QUEST")) + "\n" + '{"t":1,"event":"sta')
        played = career.load_career(trace.name)
        os.unlink(trace.name)
        self.assertEqual(len(played.levels), 1)
        self.assertFalse(played.levels[0].finished)


if __name__ == "__main__":
    BINARY = os.path.abspath(sys.argv.pop(1))
    unittest.main()
