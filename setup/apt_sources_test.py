#!/usr/bin/env python3
"""Runs setup/apt_sources.py on the machines under setup/fixtures and checks what it prints."""

import os
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
KEYRING = "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg\n"
EMBEDDED_KEY = ("Signed-By:\n -----BEGIN PGP PUBLIC KEY BLOCK-----\n .\n mDMEZfixture\n"
                " -----END PGP PUBLIC KEY BLOCK-----\n")


def stanza(uri, suite, signed_by=""):
    return f"Types: deb-src\nURIs: {uri}\nSuites: {suite}\nComponents: main\n{signed_by}"


# Each fixture machine with the stanzas it must give, in apt's order.
CASES = {
    # A fresh machine's deb822 file of several suites; files of other names are not apt's.
    "machine": [
        stanza("http://mirror.invalid/debian", "bookworm", KEYRING),
        stanza("http://mirror.invalid/debian", "bookworm-updates", KEYRING),
        stanza("http://mirror.invalid/debian-security", "bookworm-security", KEYRING),
    ],
    # Several URIs, both types, an embedded key, lower-case fields and comments; not the
    # disabled stanza, nor those without main, a flat one, or another type.
    "deb822": [
        stanza("http://mirror.invalid/debian", "bookworm", EMBEDDED_KEY),
        stanza("http://proxy.invalid:3142/debian/", "bookworm", EMBEDDED_KEY),
        stanza("http://mirror.invalid/lowercase", "bookworm"),
    ],
    # Options (signed-by kept, arch dropped), a deb-src line beside its deb line (once), tabs,
    # comments; not an entry without main, a flat one, an unclosed option list or an installation
    # disc. Then the folder's *.list files.
    "one_line": [
        stanza("http://mirror.invalid/debian", "bookworm", KEYRING),
        stanza("http://mirror.invalid/debian-security", "bookworm-security"),
        stanza("http://mirror.invalid/extra", "bookworm-backports"),
    ],
}


def run(machine):
    folder = os.path.join(HERE, "fixtures", machine)
    return subprocess.run([sys.executable, "-B", os.path.join(HERE, "apt_sources.py"),
                           os.path.join(folder, "sources.list"), os.path.join(folder, "sources.list.d")],
                          capture_output=True, text=True, check=False)


class AptSourcesTest(unittest.TestCase):
    def test_each_machine_gives_its_deb_src_stanzas(self):
        for machine, expected in CASES.items():
            with self.subTest(machine=machine):
                result = run(machine)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(result.stdout, "\n".join(expected))

    def test_a_machine_without_a_main_source_is_told_so(self):
        # Only a commented entry, one without main, and a file apt does not read.
        result = run("none")
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout, "")
        self.assertIn("no apt source with the component main is configured", result.stderr)

    def test_missing_files_are_no_source(self):
        result = run("absent")
        self.assertEqual(result.returncode, 1)
        self.assertIn("no apt source", result.stderr)


if __name__ == "__main__":
    unittest.main()
