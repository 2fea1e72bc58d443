#!/usr/bin/python3
"""Writes the lexicon file of tirages from the Grammalecte French lexicon.

Grammalecte's lexicon (Debian package python3-grammalecte) lists every form
of every word with its headword and grammatical tags; only its own Python
module reads it. This script turns it into lexique.lex, the file the program
and its list builder read: every playable form in Scrabble spelling, and for
each headword the classes the lists need (transitive verb, intransitive verb,
invariable word). The 17 lists are built from that file by the program's own
builder (`tirages-listes`).

The same inputs always give the same bytes.
"""

import argparse
import os
import re
import sys
import tempfile
import unicodedata
from collections import defaultdict

LEXICON_FILE = "lexique.lex"
LEXICON_HEADER = "tirages-lexique 3"
# A headword's line ends with "e", then a letter for each class it is in.
CLASS_LETTERS = [("verb_t", "t"), ("verb_i", "i"), ("invariable", "v")]

_LIGATURES = {"Œ": "OE", "œ": "OE", "Æ": "AE", "æ": "AE"}
_SCRABBLE_WORD = re.compile(r"[A-Z]+")
_VERB_FLAGS = re.compile(r":V[0123][ea_]([a-z_]+)")
_INVARIABLE = re.compile(r":(?:W|J|R|Rv|C|Cc|Cs)(?=[:;/]|$)")
_NOT_A_WORD = re.compile(r":(?:M1|M2|MP|Zp|Zs|H|É|L)")
# A usage note (after ";") of "S": a symbol (km, kg, mmHg), no word.
_SYMBOL = re.compile(r";(?:[^;]*;)*S(?:;|$)")
# Abbreviations, written with a full stop in a text, that Grammalecte lists
# with no tag to tell them (months, "env." for environ, "vs" for versus,
# "éd." for édition, the hyperbolic functions), and the letters Æ and Œ, which
# it lists as nouns. A form that is also a word keeps that word: "tél" goes,
# TEL stays as the adjective.
ABBREVIATIONS = frozenset("""
    av avr janv févr juil oct nov déc bibl chap circ coll div éd env étym fig
    hab ibid litt ln pt pts suppl tél vs cosh sinh tanh æ œ
""".split())


class InputError(Exception):
    """An input that cannot be read; the message is for the reader."""


def fold(text):
    """The Scrabble spelling of a word: capitals A to Z, accents dropped,
    Œ as OE and Æ as AE; None when the word cannot be played (hyphen,
    apostrophe, space, digit, a capital initial...)."""
    if not text or text[0].isupper():
        return None
    for ligature, letters in _LIGATURES.items():
        text = text.replace(ligature, letters)
    decomposed = unicodedata.normalize("NFD", text)
    bare = "".join(c for c in decomposed if unicodedata.category(c) != "Mn")
    word = bare.upper()
    return word if _SCRABBLE_WORD.fullmatch(word) else None


def grammalecte_entries():
    """(form, lemma, tags) for every form of the Grammalecte lexicon."""
    try:
        from grammalecte.graphspell.ibdawg import IBDAWG
    except ImportError as error:
        raise InputError(
            "Le lexique Grammalecte est introuvable : installez le paquet "
            "python3-grammalecte (" + str(error) + ").")
    lexicon = IBDAWG("fr-allvars.json")
    for form, lemma, tags in lexicon.select():
        yield form, lemma, tags


def tsv_entries(path):
    """(form, lemma, tags) from a UTF-8 file of tab-separated lines."""
    try:
        with open(path, encoding="utf-8") as source:
            for line in source:
                fields = line.rstrip("\n").split("\t")
                if len(fields) >= 3:
                    yield fields[0], fields[1], fields[2]
    except (OSError, UnicodeDecodeError) as error:
        raise InputError("Impossible de lire le lexique « %s » : %s" % (path, error))


def classes_of(tags):
    """The classes a headword's tags put it in, besides being a word: a verb
    with a direct object ("verb_t"); a verb whose past participle never
    agrees, used without a direct object and not only in the pronominal form
    ("verb_i"); an invariable word (adverb, preposition, conjunction,
    interjection).

    A verb's flags read: intransitive "i", direct transitive "t", indirect
    transitive "n", then the pronominal use ("p" for a verb that is only
    pronominal), then impersonal use and auxiliaries."""
    tags = tags.split(";")[0]  # what follows ";" is a usage note
    found = {"word"}
    flags = _VERB_FLAGS.search(tags)
    if flags and ":Y" in tags:
        verb = flags.group(1).ljust(4, "_")
        if verb[1] == "t":
            found.add("verb_t")
        elif (verb[0] == "i" or verb[2] == "n") and verb[3] != "p":
            found.add("verb_i")
    if _INVARIABLE.search(tags):
        found.add("invariable")
    return found


def is_word(form, tags):
    """Whether an entry of the lexicon is a word a player may play: not a
    proper noun or the like, a symbol, an acronym written with capitals
    inside it (pH, qPCR) or an abbreviation."""
    return not (_NOT_A_WORD.search(tags) or _SYMBOL.search(tags)
                or any(c.isupper() for c in form[1:]) or form in ABBREVIATIONS)


def lexicon_of(entries):
    """Every playable form, and the headwords with their classes."""
    forms = set()
    classes = defaultdict(set)  # headword -> {"word", "verb_t", ...}
    for form, lemma, tags in entries:
        tags = tags.split("/")[0]
        if not is_word(form, tags):
            continue
        word = fold(form)
        if word is None:
            continue
        forms.add(word)
        if form == lemma:
            classes[word].update(classes_of(tags))
    return forms, classes


def lexicon_bytes(forms, classes):
    """The lexicon as the program reads it: a header line with the count of
    words, then the words in
    alphabetical order, one a line: one character, chr(48 + n), saying it
    shares its first n letters with the word before, the rest of the word,
    and for a headword "e" and the letters of its classes ("t", "i", "v").
    ASCII, LF line ends."""
    words = sorted(set(forms))
    lines, previous = ["%s %d" % (LEXICON_HEADER, len(words))], ""
    for word in words:
        shared = 0
        while shared < min(len(word), len(previous)) and word[shared] == previous[shared]:
            shared += 1
        marks = ""
        if word in classes:
            marks = "e" + "".join(letter for name, letter in CLASS_LETTERS
                                  if name in classes[word])
        lines.append(chr(48 + shared) + word[shared:] + marks)
        previous = word
    return ("\n".join(lines) + "\n").encode("ascii")


def write_whole(path, data):
    """Writes the file whole or not at all."""
    folder = os.path.dirname(os.path.abspath(path))
    os.makedirs(folder, exist_ok=True)
    handle, staged = tempfile.mkstemp(prefix=".tirages-", dir=folder)
    try:
        with os.fdopen(handle, "wb") as out:
            out.write(data)
        os.chmod(staged, 0o644)
        os.replace(staged, path)
    except BaseException:
        os.remove(staged)
        raise


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("folder", help="where to write " + LEXICON_FILE)
    parser.add_argument("--lexicon-tsv", metavar="FILE",
                        help="another lexicon, as form<TAB>lemma<TAB>tags lines"
                        " (default: Grammalecte's)")
    args = parser.parse_args(argv)
    try:
        entries = (tsv_entries(args.lexicon_tsv) if args.lexicon_tsv
                   else grammalecte_entries())
        forms, classes = lexicon_of(entries)
        write_whole(os.path.join(args.folder, LEXICON_FILE), lexicon_bytes(forms, classes))
    except InputError as error:
        print("Erreur : %s" % error, file=sys.stderr)
        return 1
    print("%s: %d words, %d headwords" % (LEXICON_FILE, len(forms), len(classes)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
