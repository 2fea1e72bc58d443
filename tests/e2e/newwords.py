#!/usr/bin/python3
"""The new words of an edition, through the real program's windows.

« Lexique… », « Mots nouveaux… », the new edition then the previous one picked
in the file dialogs; « 5 lettres » then holds only the draws of the new words
of five letters, each with every word of its letters, and says so; a draw is
answered right. A new start finds the same lists without building them again.
« Lexique fourni (Grammalecte) » brings the shipped list back. Read through
AT-SPI, played with the mouse and the keys; the launcher is saved as a
picture in SHOTS at its size and enlarged.

    newwords.py BINARY [SHOTS]     (under a11y-session.sh)
"""

import os
import re
import subprocess
import sys
import tempfile

import screenreader as sr

SHOTS = sys.argv[2] if len(sys.argv) > 2 else None
TRAINING = "ENTRAINEMENT SCRABBLE - Lettres Chères"
ORIGIN = "Listes des mots nouveaux de nouveau.txt depuis ancien.txt (3 mots nouveaux)."


def start(binary):
    program, launcher = sr.start_launcher([binary])
    sr.focus_window("^Bienvenue")
    return program, launcher


def lexicon_window(launcher, button):
    """« Lexique… » clicked, then a button of its window."""
    sr.click(sr.named(launcher, "Lexique…", "push button"))
    box = sr.until("the lexicon window", lambda: sr.window("Lexique"))
    sr.click(sr.until("« %s »" % button, lambda: sr.named(box, re.escape(button), "push button")))


def pick(title, path):
    """The path typed into the file dialog of that title, and Return."""
    sr.until("the file dialog « %s »" % title, lambda: sr.window(title))
    sr.focus_window("^" + title + "$")
    sr.keys("ctrl+a")
    sr.typed(path)
    sr.keys("Return")
    sr.until("the file dialog closed", lambda: sr.window(title) is None)


def list_chosen(launcher, name):
    sr.click(sr.find(launcher, lambda a: a.getRoleName() == "combo box"))
    sr.keys("ctrl+a")
    sr.typed(name)


def origin_line(launcher):
    """The line that says where the lists come from: alone, or under the kept training's."""
    return sr.find(launcher, lambda a: a.getRoleName() == "label" and sr.showing(a)
                   and "Listes " in (a.name or ""))


def draws_shown(screen):
    boxes = [sr.named(screen, "Réponse %d" % (i + 1), "text") for i in range(30)]
    return [(b, b.description.split(" : ")[1]) for b in boxes
            if b is not None and b.description.startswith("Tirage : ")]


def shot(name):
    if SHOTS:
        os.makedirs(SHOTS, exist_ok=True)
        subprocess.run(["/usr/bin/import", "-window", "root", os.path.join(SHOTS, name)],
                       check=True)


def main(binary):
    work = tempfile.mkdtemp()
    os.chdir(work)
    os.environ["XDG_DATA_HOME"] = os.path.join(work, "share")
    with open("ancien.txt", "w", encoding="utf-8") as out:
        out.write("chien\nchat\ndormir\n")
    with open("nouveau.txt", "w", encoding="utf-8") as out:
        out.write("chien\nchine\nniché\nchat\nkayak\ndormir\n")

    program, launcher = start(binary)
    lexicon_window(launcher, "Mots nouveaux…")
    pick("Choisir la nouvelle édition du lexique", os.path.join(work, "nouveau.txt"))
    pick("Choisir l'édition précédente", os.path.join(work, "ancien.txt"))
    sr.focus_window("^Bienvenue")
    sr.until("the lexicon line", lambda: sr.named(launcher, "Lexique : nouveau.txt", "label"))
    list_chosen(launcher, "5 lettres")
    line = sr.until("where the list comes from", lambda: origin_line(launcher))
    if line.name != "Lexique : " + ORIGIN:
        sr.fail("the launcher reads %r" % line.name)
    sr.ok("the launcher reads « %s »" % line.name)
    shot("newwords-launcher.png")
    sr.keys("shift+Tab", "shift+Tab")  # Quitter, then LANCER
    sr.until("the focus on LANCER", lambda: (sr.focused(launcher) or launcher).name == "LANCER")
    sr.keys("Return")
    screen = sr.until("the training screen", lambda: sr.window(TRAINING))
    sr.focus_window("^ENTRAINEMENT")
    shown = draws_shown(screen)
    if sorted(draw for _, draw in shown) != ["AAKKY", "CEHIN, 3 mots"]:
        sr.fail("« 5 lettres » holds %s" % [draw for _, draw in shown])
    for box, draw in shown:
        sr.click(box)
        sr.typed("kayak" if draw == "AAKKY" else "chien chine niche")
    sr.keys("F12")
    sr.until("both right", lambda: all(b.description == "Juste" for b, _ in shown))
    sr.ok("« 5 lettres » holds the new words alone, each draw with every word: answered right")
    sr.click(sr.named(screen, "Sommaire", "push button"))
    launcher = sr.until("the launcher again", lambda: sr.window("Bienvenue :o)"))
    sr.quit_program(program, launcher)

    # A new start: the same lists, built before.
    program, launcher = start(binary)
    list_chosen(launcher, "5 lettres")
    line = sr.until("the same lists", lambda: origin_line(launcher))
    if not line.name.startswith("Entraînement gardé : ") or not line.name.endswith("\n" + ORIGIN):
        sr.fail("after a new start the launcher reads %r" % line.name)
    if not os.path.isfile(os.path.join(work, "share", "tirages", "listes-lexique", "5l_tir.txt")):
        sr.fail("the lists are not beside the database")
    sr.ok("a new start finds the same lists")
    # Enlarged, the line is still whole (its box wraps it).
    wid = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Bienvenue"],
                         capture_output=True, text=True).stdout.split()[0]
    subprocess.run(["xdotool", "windowsize", wid, "700", "526"], check=True)
    sr.pump(0.8)
    shot("newwords-launcher-enlarged.png")

    lexicon_window(launcher, "Lexique fourni (Grammalecte)")
    sr.until("the shipped lexicon back", lambda: origin_line(launcher) is None)
    sr.click(sr.named(launcher, "LANCER", "push button"))  # « 5 lettres » still in the box
    screen = sr.until("the training screen", lambda: sr.window(TRAINING))
    if len(draws_shown(screen)) != 30:
        sr.fail("the shipped « 5 lettres » is not back: %d draws" % len(draws_shown(screen)))
    sr.ok("« Lexique fourni (Grammalecte) » brings the shipped lists back")
    sr.click(sr.named(screen, "Sommaire", "push button"))
    launcher = sr.until("the launcher again", lambda: sr.window("Bienvenue :o)"))
    sr.quit_program(program, launcher)


if __name__ == "__main__":
    main(os.path.realpath(sys.argv[1]))
