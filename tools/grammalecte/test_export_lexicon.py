"""Tests of the export of Grammalecte's lexicon, on a small fixture lexicon."""

import os
import tempfile
import unittest

import export_lexicon as ex

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURE = os.path.join(HERE, "fixtures", "lexicon.tsv")


def fixture():
    return ex.lexicon_of(ex.tsv_entries(FIXTURE))


class Folding(unittest.TestCase):
    def test_scrabble_spelling(self):
        cases = {
            "zèbre": "ZEBRE", "œuvre": "OEUVRE", "cæcum": "CAECUM", "écart": "ECART",
            "naïf": "NAIF", "garçon": "GARCON", "porte-clé": None, "aujourd’hui": None,
            "aujourd'hui": None, "Paris": None, "pomme de terre": None, "b2b": None,
            "": None,
        }
        for text, word in cases.items():
            self.assertEqual(ex.fold(text), word, text)


class Classes(unittest.TestCase):
    def test_headwords_and_their_classes(self):
        forms, classes = fixture()
        expected = {
            "TRACER": {"word", "verb_t"},     # direct object
            "ABORDER": {"word", "verb_t"},    # transitive wins over intransitive
            "NAGER": {"word", "verb_t"},
            "DORMIR": {"word", "verb_i"},     # no direct object
            "OBVIER": {"word", "verb_i"},     # indirect object only
            "VITE": {"word", "invariable"},   # adverb, also an adjective
            "HELAS": {"word", "invariable"},
            "POUR": {"word", "invariable"},
            "MAIS": {"word", "invariable"},
            "CHIEN": {"word"},
        }
        for word, wanted in expected.items():
            self.assertEqual(classes[word], wanted, word)
        self.assertNotIn("EVANOUIR", {w for w, c in classes.items() if "verb_i" in c})
        # Forms that are no headword, and what is no word at all.
        for form in ("CHATS", "NAGEA", "TRACE", "ZEBRES"):
            self.assertIn(form, forms)
            self.assertNotIn(form, classes)
        for gone in ("PORTECLE", "PARIS", "ANTI", "AUJOURDHUI"):
            self.assertNotIn(gone, forms)

    def test_symbols_acronyms_and_abbreviations_are_no_words(self):
        forms, classes = fixture()
        for gone in ("KM", "KWH", "PH", "ENV", "OE"):
            self.assertNotIn(gone, forms)
        # A form that is also a word stays, as that word.
        self.assertEqual(classes["MI"], {"word"})
        self.assertIn("TEL", classes)


class LexiconFile(unittest.TestCase):
    def test_each_word_says_what_it_shares_and_what_it_is(self):
        forms = ["CHIEN", "CHIENS", "CHINE", "NICHE", "VITE", "TRACER"]
        classes = {"CHIEN": {"word"}, "VITE": {"word", "invariable"},
                   "TRACER": {"word", "verb_t"}}
        self.assertEqual(ex.lexicon_bytes(forms, classes),
                         b"tirages-lexique 3 6\n0CHIENe\n5S\n3NE\n0NICHE\n0TRACERet\n0VITEev\n")

    def test_written_whole_and_the_same_each_time(self):
        with tempfile.TemporaryDirectory() as folder:
            written = []
            for _ in range(2):
                self.assertEqual(ex.main([folder, "--lexicon-tsv", FIXTURE]), 0)
                with open(os.path.join(folder, ex.LEXICON_FILE), "rb") as f:
                    written.append(f.read())
            self.assertEqual(written[0], written[1])
            self.assertEqual(os.listdir(folder), [ex.LEXICON_FILE])
            self.assertIn(b"\n0ZEBREe\n5S\n", written[0])

    def test_an_unreadable_lexicon_writes_nothing(self):
        with tempfile.TemporaryDirectory() as folder:
            self.assertEqual(ex.main([folder, "--lexicon-tsv", os.path.join(folder, "none")]), 1)
            self.assertEqual(os.listdir(folder), [])


if __name__ == "__main__":
    unittest.main()
