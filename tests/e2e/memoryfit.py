#!/usr/bin/python3
"""A memory fitted to the player, on the real program, its clock moved forward
with libfaketime.

Over four months, sixty words trained on fifteen days (all of them on the
first, thirty drawn from them on each other), most found, more as the days go
by, a word missed often found at its next review (a memory whose first
stabilities the fit can tell within their bounds), each day a list of its own: a log of 400 reviews and more after a first day. Then « Statistiques » → « Mémoire »: « Ajuster à mes révisions » clicked,
its figures read, « Rétention visée » set to 85 % with the keys. The next day
a series is corrected and a missed word's review turned with a click on its
box and F9: the box says « Je le savais », and the memory keeps it so.
Read through AT-SPI, played with the mouse and the keys.

    memoryfit.py BINARY [SHOTS]     (under a11y-session.sh)
"""

import datetime
import os
import signal
import sqlite3
import subprocess
import sys
import tempfile

import screenreader as sr

WORDS = ["ARBRE", "TABLE", "CIBLE", "RAIDE", "CHIEN", "LAPIN", "POULE", "VACHE", "ROUGE",
         "BLANC", "NOIRE", "VERTE", "JAUNE", "FLEUR", "HERBE", "PLAGE", "SABLE", "ROCHE",
         "BRUME", "NUAGE", "PLUIE", "NEIGE", "GIVRE", "FORET", "CHAMP", "PRUNE", "POIRE",
         "MELON", "CITRON", "ORANGE", "CANARD", "CHEVAL", "MOUTON", "RENARD", "CASTOR",
         "BALEINE", "DAUPHIN", "REQUIN", "SARDINE", "HOMARD", "CRABE", "MOULE", "HUITRE",
         "PIANO", "VIOLON", "GUITARE", "TAMBOUR", "FLUTE", "HARPE", "ORGUE", "CLOCHE",
         "MARTEAU", "PINCE", "SCIE", "VIS", "CLOU", "ECROU", "RABOT", "ETAU", "LIME"]
DRAWS = {"".join(sorted(word)): word for word in WORDS}
DAYS = [1, 3, 6, 10, 15, 21, 28, 36, 45, 55, 66, 78, 91, 105, 120]
TRAINING = "ENTRAINEMENT SCRABBLE - Lettres Chères"
SHOTS = sys.argv[2] if len(sys.argv) > 2 else os.environ.get("TIRAGES_E2E_SHOTS")
START = datetime.date(2026, 8, 1)


def start(binary, day):
    env = dict(os.environ, FAKETIME_DONT_FAKE_MONOTONIC="1")
    if env.get("ASAN_OPTIONS"):
        env["ASAN_OPTIONS"] += ":verify_asan_link_order=0"
    when = START + datetime.timedelta(days=day)
    program, launcher = sr.start_launcher(["faketime", "%s 10:00:00" % when.isoformat(), binary],
                                          "the launcher on day %d" % day, env)
    sr.focus_window("^Bienvenue")
    return program, launcher


def series(binary, work, day, found, count=1, visited=10):
    """A list of the words on `day`, `count` series of it, the draws `found`
    says answered in the first `visited` boxes."""
    path = os.path.join(work, "jour-%d.txt" % day)
    with open(path, "w", encoding="utf-8") as out:
        out.write("".join("%s;%s\r\n" % pair for pair in DRAWS.items()))
    program, launcher = start(binary, day)
    sr.click(sr.find(launcher, lambda a: a.getRoleName() == "combo box"))
    sr.keys("ctrl+a")
    sr.typed(path)
    sr.click(sr.named(launcher, "LANCER", "push button"))
    screen = sr.until("the training screen", lambda: sr.window(TRAINING), seconds=20)
    sr.focus_window("^ENTRAINEMENT")
    for _ in range(count - 1):
        answer(screen, found, visited)
        sr.keys("F8")  # the next series
    boxes, shown = answer(screen, found, visited)
    return program, screen, boxes, shown


def answer(screen, found, visited=10):
    """The first `visited` boxes answered as `found` says, the others left
    empty; then F12."""
    boxes = [sr.named(screen, "Réponse %d" % (i + 1), "text") for i in range(30)]
    shown = [(i, b.description.split(" : ")[1]) for i, b in enumerate(boxes)
             if b is not None and b.description.startswith("Tirage : ")]
    sr.until("the focus in the first answer box", lambda: sr.has_focus(boxes[0]))
    for i, draw in shown[:visited]:
        sr.until("the focus in answer box %d" % (i + 1), lambda: sr.has_focus(boxes[i]))
        if found(draw):
            sr.typed(DRAWS[draw].lower())
        sr.keys("Return")
    sr.keys("F12")
    sr.until("the results", lambda: all(boxes[i].description.startswith(("Juste", "Faux"))
                                        for i, _ in shown))
    return boxes, shown


def turn_off(program):
    """Everything is kept at each correction: the computer turned off spares
    the farewell's seconds. faketime runs the program as its child."""
    os.killpg(program.pid, signal.SIGTERM)
    program.wait(timeout=30)
    sr.until("the program ended", lambda: not group_alive(program.pid))


def group_alive(group):
    try:
        os.killpg(group, 0)
        return True
    except ProcessLookupError:
        return False


def memory_tab(launcher):
    sr.click(sr.named(launcher, "Statistiques", "push button"))
    window = sr.until("the statistics window", lambda: sr.window("Statistiques"))
    sr.click(sr.named(window, "Mémoire", "page tab"))
    return window


def main(binary):
    work = tempfile.mkdtemp()
    os.chdir(work)
    os.environ["XDG_DATA_HOME"] = os.path.join(work, "share")
    database = os.path.join(work, "share", "tirages", "tirages.sqlite")

    for n, day in enumerate(DAYS):
        # Words found more often as the days go by; most of those missed
        # one day found the next.
        program, screen, _, _ = series(
            binary, work, day,
            lambda draw: (WORDS.index(DRAWS[draw]) * 7 + n * 3) % 10 < 6 + n // 4,
            2 if n == 0 else 1, visited=30)
        sr.back_to_launcher(screen)
        turn_off(program)
    with sqlite3.connect(database) as db:
        items = db.execute("SELECT count(*) FROM reviews WHERE scheduled = 1"
                           " AND elapsed_days > 0").fetchone()[0]
    sr.ok("%d days over four months: %d reviews after a first day" % (len(DAYS), items))

    # The fit, through the window.
    program, launcher = start(binary, 121)
    window = memory_tab(launcher)
    fit = sr.until("« Ajuster à mes révisions »", lambda: sr.named(
        window, "Ajuster à mes révisions", "push button"))
    sr.click(fit)
    verdict = sr.until("the fit's verdict", lambda: sr.named(
        window, r"(Les paramètres ajustés|L'ajustement).*", "label"), seconds=60)
    # The series drawn differ from run to run, and so does the log: a log
    # whose first stabilities press against their bounds is refused, with no
    # figures, and nothing changes.
    bounded = verdict.name.startswith("L'ajustement n'a pas abouti")
    cells = [c.name for c in sr.find_all(window, lambda a: a.getRoleName() == "table cell")]
    if not bounded and ("Par défaut" not in cells or "Ajustés à vos révisions" not in cells
                        or len(cells) < 6):
        sr.fail("the fit's figures read %r" % cells)
    sr.ok("the fit: « %s »; figures %s" % (verdict.name, cells))
    in_force = sr.named(window, "Paramètres en vigueur : .*", "label")
    kept = verdict.name.startswith("Les paramètres ajustés prédisent mieux")
    if kept != ("ajustés à vos révisions" in in_force.name):
        sr.fail("the parameters in force read « %s » after « %s »" % (in_force.name, verdict.name))
    sr.ok("« %s »" % in_force.name)

    retention = sr.named(window, "Rétention visée :", "spin button")
    sr.click(retention)
    sr.keys("ctrl+a")
    sr.typed("85")
    sr.keys("Tab")
    with sqlite3.connect(database) as db:
        sr.until("the retention kept", lambda: db.execute(
            "SELECT value FROM preferences WHERE name = 'memory_retention'").fetchone()
            == ("0.85",))
    sr.ok("« Rétention visée » set to 85 % with the keys, and kept")
    if SHOTS:
        os.makedirs(SHOTS, exist_ok=True)
        wid = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Statistiques$"],
                             capture_output=True, text=True).stdout.split()[0]
        subprocess.run(["/usr/bin/import", "-window", wid,
                        os.path.join(SHOTS, "memoire-ajustee.png")], check=True)
    sr.keys("Escape")
    sr.quit_program(program, launcher)

    # The next day, a missed word's review turned after the correction.
    # The next day, a missed word's review turned after the correction: the
    # first of the series, left empty.
    missed = []
    program, screen, boxes, shown = series(
        binary, work, 122, lambda draw: bool(missed) or missed.append(draw))
    box, word = boxes[shown[0][0]], DRAWS[missed[0]]
    sr.click(box)
    sr.until("the focus in %s's box" % word, lambda: sr.has_focus(box))
    sr.keys("F9")
    sr.until("« Je le savais » said of the box", lambda: box.description.endswith("Je le savais"))
    sr.ok("%s missed, then a click on its box and F9: « %s »" % (word, box.description))
    launcher = sr.back_to_launcher(screen)
    with sqlite3.connect(database) as db:
        grade = db.execute("SELECT r.grade FROM reviews r JOIN cards c ON c.id = r.card"
                           " WHERE c.solution = ? ORDER BY r.id DESC", (word,)).fetchone()[0]
    if grade != 3:
        sr.fail("%s's last review has grade %d" % (word, grade))
    sr.ok("the memory reviewed %s as known (grade 3, « Good »)" % word)
    sr.quit_program(program, launcher)


if __name__ == "__main__":
    main(os.path.realpath(sys.argv[1]))
