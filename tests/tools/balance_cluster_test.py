"""tools/balance-report on a Dask cluster of two workers on this machine, against the same run played locally.

Usage: balance_cluster_test.py PATH/TO/frutty-duel
"""

import json
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import unittest

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools")
REPORT = os.path.join(TOOLS, "balance-report")
SWEEP = ["--careers=4", "--levels=6", "--skills=0.3,0.9", "--sweep", "int_cooldown=20,50"]
BINARY = None


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def careers_a_minute(output):
    return float(re.search(r"([\d.]+) careers a minute", output).group(1))


class Cluster:
    """A scheduler and two workers on 127.0.0.1, on ports of their own, each a process of ours."""

    def __init__(self, folder):
        self.address = f"tcp://127.0.0.1:{free_port()}"
        self.logs = folder
        self.files = []
        # Should the test itself be killed, the scheduler ends once idle and the workers once it is gone.
        self.scheduler = self.start(
            "scheduler", ["scheduler", "--host=127.0.0.1", f"--port={self.address.rsplit(':', 1)[1]}",
                          "--no-dashboard", "--idle-timeout=120"])
        # No nanny: a worker killed stays dead, as a machine that drops out would.
        self.workers = [
            self.start(f"worker-{n}", ["worker", self.address, "--nthreads=2", "--no-nanny", "--no-dashboard",
                                       "--host=127.0.0.1", f"--local-directory={folder}/worker-{n}",
                                       "--death-timeout=60"])
            for n in (1, 2)
        ]

    def start(self, name, arguments):
        log = open(os.path.join(self.logs, f"{name}.log"), "w", encoding="utf-8")  # noqa: SIM115  closed by stop
        self.files.append(log)
        return subprocess.Popen(["dask", *arguments], stdout=log, stderr=subprocess.STDOUT)

    def wait_for_workers(self, count, seconds=60):
        from distributed import Client

        with Client(self.address, timeout=seconds) as client:
            deadline = time.monotonic() + seconds
            while len(client.scheduler_info()["workers"]) < count:
                if time.monotonic() > deadline:
                    raise TimeoutError(f"{count} workers did not join {self.address} in {seconds} s")
                time.sleep(0.2)

    def stop(self):
        for process in [*self.workers, self.scheduler]:
            if process.poll() is None:
                process.terminate()
        for process in [*self.workers, self.scheduler]:
            try:
                process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        for log in self.files:
            log.close()


class SweepOnACluster(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="balance-cluster-test-")
        cls.addClassCleanup(shutil.rmtree, cls.folder, ignore_errors=True)
        cls.cluster = Cluster(cls.folder)
        cls.addClassCleanup(cls.cluster.stop)
        cls.cluster.wait_for_workers(2)

        cls.local = subprocess.run(
            [REPORT, *SWEEP, f"--out={cls.folder}/local", f"--binary={BINARY}", "--jobs=4"],
            capture_output=True, text=True, timeout=240, check=False,
        )
        # The first worker dies once the first career is in, with careers of its own under way.
        played = subprocess.Popen(
            [REPORT, *SWEEP, f"--out={cls.folder}/cluster", f"--binary={BINARY}",
             f"--scheduler={cls.cluster.address}"],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
        )
        lines = []
        # Ends a report that hangs, which also ends the loop over its output.
        watchdog = threading.Timer(240, played.kill)
        watchdog.start()
        for line in played.stdout:
            lines.append(line)
            if line.startswith("[1/") and cls.cluster.workers[0].poll() is None:
                os.kill(cls.cluster.workers[0].pid, signal.SIGKILL)
        watchdog.cancel()
        played.stdout.close()
        cls.cluster_code = played.wait(timeout=60)
        cls.cluster_output = "".join(lines)
        cls.killed = cls.cluster.workers[0].wait(timeout=30)

    def summary(self, name):
        with open(os.path.join(self.folder, name, "summary.json"), encoding="utf-8") as summary:
            return json.load(summary)

    def test_the_cluster_gives_the_numbers_of_the_local_run(self):
        self.assertEqual(self.local.returncode, 0, self.local.stdout + self.local.stderr)
        self.assertEqual(self.cluster_code, 0, self.cluster_output)
        self.assertEqual(self.summary("cluster"), self.summary("local"))
        # The figures the README quotes, from one run.
        print(
            f"careers a minute: {careers_a_minute(self.local.stdout):.1f} locally (4 at once), "
            f"{careers_a_minute(self.cluster_output):.1f} on two workers of 2 threads, one killed",
            file=sys.stderr,
        )

    def test_a_worker_killed_mid_run_loses_no_career(self):
        self.assertEqual(self.killed, -signal.SIGKILL, "the worker was killed while careers were left")
        summary = self.summary("cluster")
        self.assertEqual([c["label"] for c in summary["combinations"]], ["int_cooldown=20", "int_cooldown=50"])
        for combination in summary["combinations"]:
            for skill in ("0.3", "0.9"):
                row = combination["skills"][skill]
                self.assertEqual((row["careers"], row["stuck_or_crashed"], row["levels_finished"]), (4, 0, 24))
        self.assertIn("[16/16]", self.cluster_output)

    def test_the_sweep_changes_what_it_sweeps_and_pairs_the_careers(self):
        first, second = self.summary("local")["combinations"]
        for skill in ("0.3", "0.9"):
            seeds = [[c["seed"] for c in combo["skills"][skill]["careers_list"]] for combo in (first, second)]
            self.assertEqual(seeds[0], seeds[1])
            # A shorter cool-down between interstitials shows more of them.
            self.assertGreater(first["skills"][skill]["interstitials_per_hour"],
                               second["skills"][skill]["interstitials_per_hour"])

    def crashing_game(self, name, crashes):
        """The game, except that its first `crashes` careers exit with code 3 at once."""
        game = os.path.join(self.folder, name)
        with open(game, "w", encoding="utf-8") as script:
            script.write(
                "#!/bin/sh\n"
                'case " $* " in *" --autoplay "*)\n'
                f"  n=$(ls {game}.crash-* 2>/dev/null | wc -l)\n"
                f'  if [ "$n" -lt {crashes} ]; then touch {game}.crash-$$; exit 3; fi;;\n'
                "esac\n"
                f'exec {BINARY} "$@"\n'
            )
        os.chmod(game, 0o755)
        return game

    def play_on_the_cluster(self, game, out):
        return subprocess.run(
            [REPORT, "--careers=1", "--levels=1", "--skills=0.5", f"--out={self.folder}/{out}", f"--binary={game}",
             f"--scheduler={self.cluster.address}"],
            capture_output=True, text=True, timeout=120, check=False,
        )

    def test_a_career_that_fails_is_played_once_more_and_only_once(self):
        once = self.play_on_the_cluster(self.crashing_game("crashes-once", 1), "once")
        self.assertEqual(once.returncode, 0, once.stdout + once.stderr)
        row = self.summary("once")["combinations"][0]["skills"]["0.5"]
        self.assertEqual((row["stuck_or_crashed"], row["levels_finished"]), (0, 1))

        always = self.play_on_the_cluster(self.crashing_game("crashes-always", 99), "always")
        self.assertEqual(always.returncode, 0, always.stdout + always.stderr)
        row = self.summary("always")["combinations"][0]["skills"]["0.5"]
        self.assertEqual(row["careers_list"][0]["problems"], ["exit code 3", "finished 0 of 1 levels"])
        crashes = [name for name in os.listdir(self.folder) if name.startswith("crashes-always.crash-")]
        self.assertEqual(len(crashes), 2, "played twice, then reported")

if __name__ == "__main__":
    BINARY = os.path.abspath(sys.argv.pop(1))
    unittest.main()
