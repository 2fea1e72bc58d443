#!/usr/bin/python3
"""The club's exercises through the real program, its clock moved with
libfaketime.

On the 9th, on a first run, « Joker - 7 lettres » typed in the launcher's box:
a reader hears the joker on the answer box and on its tile; a draw is
answered right, another with one of its words only, and after F12 the words
missing are shown. Back on the launcher the exercises are offered after the
17 lists; « Scrabble ou pas ? » is picked in the list with the mouse, a
rack of no word answered « - », and « - » typed beside a word is told on the
word sheet as what it is; a draw of « Rallonges » is answered with its
hooked words. The next day the words missed are due, asked with their
exercise's draws. Read through AT-SPI, played with the mouse and the keys.

    exercises.py BINARY [SHOTS]     (under a11y-session.sh)
"""

import glob
import os
import re
import subprocess
import sys
import tempfile

import reviews
import screenreader as sr

SHOTS = sys.argv[2] if len(sys.argv) > 2 else None
TRAINING = reviews.TRAINING


def exercise_file(name):
    """The exercise's draws and their words, as the program wrote them."""
    found = glob.glob(os.path.join(os.environ["XDG_DATA_HOME"], "**", "exercices", name),
                      recursive=True)
    if not found:
        sr.fail("no %s written in the player's data" % name)
    words = {}
    with open(found[0], encoding="cp1252") as lines:
        for line in lines:
            draw, word = line.rstrip("\r\n").split(";")
            words.setdefault(draw, []).append(word)
    return words


def draws_shown(screen):
    """The answer boxes, and the draw each tells while the series runs."""
    boxes = [sr.named(screen, "Réponse %d" % (i + 1), "text") for i in range(30)]
    shown = {}
    for i, box in enumerate(boxes):
        match = box and re.fullmatch(r"Tirage : (.*?)(, \d+ mots)?", box.description or "")
        if match:
            shown[i] = match.group(1).replace(" et un joker", "?")
    return boxes, shown


def answer_in(boxes, i, text):
    sr.click(boxes[i])
    sr.until("the focus in answer box %d" % (i + 1), lambda: sr.has_focus(boxes[i]))
    sr.typed(text)


def correct(boxes, judged):
    sr.keys("F12")
    sr.until("the results", lambda: all(boxes[i].description == "Juste" or
                                        boxes[i].description.startswith("Faux")
                                        for i in judged))


def start_list(launcher, name, by_mouse=False):
    sr.focus_window("^Bienvenue")
    if by_mouse:  # the list opened by its arrow, the item clicked
        box = sr.find(launcher, lambda a: a.getRoleName() == "combo box")
        x, y, w, h = box.queryComponent().getExtents(sr.pyatspi.DESKTOP_COORDS)
        subprocess.run(["xdotool", "mousemove", str(x + w - 6), str(y + h // 2), "click", "1"],
                       check=True)
        item = sr.until("« %s » in the open list" % name, lambda: sr.find(
            sr.application(), lambda a: a.getRoleName() in ("list item", "menu item")
            and a.name == name and sr.showing(a)))
        sr.click(item)
        sr.until("« %s » chosen" % name, lambda: sr.find(
            launcher, lambda a: a.getRoleName() == "combo box" and a.name == name) or
            sr.named(launcher, re.escape(name), "text"))
    else:  # typed
        sr.click(sr.find(launcher, lambda a: a.getRoleName() == "combo box"))
        sr.keys("ctrl+a")
        sr.typed(name)
    sr.click(sr.named(launcher, "LANCER", "push button"))
    screen = sr.until("the training screen", lambda: sr.window(TRAINING))
    sr.focus_window("^ENTRAINEMENT")
    return screen


def joker_series(launcher):
    screen = start_list(launcher, "Joker - 7 lettres")
    words = exercise_file("ex-joker-7.txt")
    boxes, shown = draws_shown(screen)
    if not shown or any(draw not in words for draw in shown.values()):
        sr.fail("the draws told are not the exercise's: %s" % sorted(shown.values())[:5])
    sr.until("the focus in the first answer box", lambda: sr.has_focus(boxes[0]))
    if "Lettre 7 : joker" not in sr.tiles(screen):
        sr.fail("the tiles read %s" % sr.tiles(screen))
    sr.ok("a reader hears « %s » and « Lettre 7 : joker »" % boxes[0].description)
    several = next(i for i in sorted(shown) if len(words[shown[i]]) > 1)
    right = next(i for i in sorted(shown) if i != several)
    answer_in(boxes, right, " ".join(words[shown[right]]).lower())
    answer_in(boxes, several, words[shown[several]][0].lower())
    correct(boxes, [right, several])
    missing = ", ".join(words[shown[several]][1:])
    if boxes[right].description != "Juste" or missing not in boxes[several].description:
        sr.fail("after F12: %r and %r" % (boxes[right].description,
                                          boxes[several].description))
    sr.ok("after F12: « Juste », and « %s »" % boxes[several].description)
    if SHOTS:
        os.makedirs(SHOTS, exist_ok=True)
        subprocess.run(["/usr/bin/import", "-window", "root",
                        os.path.join(SHOTS, "exercice-joker.png")], check=True)
    return sr.back_to_launcher(screen)


def offered(launcher):
    box = sr.find(launcher, lambda a: a.getRoleName() == "combo box")
    names = [a.name for a in sr.pyatspi.findAllDescendants(
        box, lambda a: a is not None and a.getRoleName() in ("list item", "menu item"))]
    return names[17:]


def scrabble_or_not(launcher):
    screen = start_list(launcher, "Scrabble ou pas ?", by_mouse=True)
    words = exercise_file("ex-scrabble-ou-pas.txt")
    boxes, shown = draws_shown(screen)
    none = next(i for i in sorted(shown) if words[shown[i]] == ["-"])
    # A box of one word holds no more than its draw: « - » and the word may
    # not fit, and the sheet then says the rest of the word is no word too.
    some = next(i for i in sorted(shown) if words[shown[i]] != ["-"])
    answer_in(boxes, none, "-")
    answer_in(boxes, some, "- " + words[shown[some]][0].lower())
    correct(boxes, [none, some])
    if boxes[none].description != "Juste" or not boxes[some].description.startswith("Faux"):
        sr.fail("« - » for %s: %r; « - » beside a word of %s: %r" % (
            shown[none], boxes[none].description, shown[some], boxes[some].description))
    sr.click(boxes[some])
    told = "« - » veut dire aucun mot, et ce tirage en fait"
    sr.until("the word sheet of %s" % shown[some], lambda: sr.named(
        screen, r"Fiche des mots : .*" + re.escape(told) + ".*", "text"))
    sr.ok("« Scrabble ou pas ? »: %s answered « - », « Juste »; « - » beside a word of %s is "
          "told: %s" % (shown[none], shown[some], told))
    return sr.back_to_launcher(screen)


def hooks(launcher):
    screen = start_list(launcher, "Rallonges")
    words = exercise_file("ex-rallonges.txt")
    boxes, shown = draws_shown(screen)
    hooked = next(i for i in sorted(shown) if words[shown[i]] != ["-"])
    answer_in(boxes, hooked, " ".join(words[shown[hooked]]).lower())
    correct(boxes, [hooked])
    if boxes[hooked].description != "Juste":
        sr.fail("the hooks of %s: %r" % (shown[hooked], boxes[hooked].description))
    sr.ok("« Rallonges »: %s answered %s, « Juste »" % (shown[hooked],
                                                       " ".join(words[shown[hooked]])))
    return sr.back_to_launcher(screen)


def main(binary):
    work = tempfile.mkdtemp()
    os.chdir(work)
    os.environ["XDG_DATA_HOME"] = os.path.join(work, "share")

    program, launcher = reviews.start(binary, 9)
    if offered(launcher):
        sr.fail("exercises offered on a first run: %s" % offered(launcher))
    launcher = joker_series(launcher)
    names = sr.until("the exercises offered", lambda: offered(launcher))
    if names != ["Joker - 7 lettres", "Joker - 8 lettres", "7 sur 8", "Scrabble ou pas ?",
                 "Rallonges"]:
        sr.fail("the exercises offered are %s" % names)
    sr.ok("once something is kept, the list box offers %s" % ", ".join(names))
    launcher = scrabble_or_not(launcher)
    launcher = hooks(launcher)
    sr.quit_program(program, launcher)

    program, launcher = reviews.start(binary, 10)
    line, _ = sr.until("the reviews line", lambda: reviews.reviews_line(launcher)[1]
                       and reviews.reviews_line(launcher))
    sr.click(sr.named(launcher, "Réviser", "push button"))
    screen = sr.until("the review training", lambda: sr.window("Révisions - " + TRAINING))
    _, shown = draws_shown(screen)
    jokers = [draw for draw in shown.values() if draw.endswith("?")]
    if not jokers:
        sr.fail("no draw of the joker among those reviewed: %s" % sorted(shown.values()))
    sr.ok("the 10th, « %s »: « Réviser » asks %s among %d draws" % (line, jokers[0], len(shown)))
    sr.quit_program(program, sr.back_to_launcher(screen))


if __name__ == "__main__":
    main(os.path.realpath(sys.argv[1]))
