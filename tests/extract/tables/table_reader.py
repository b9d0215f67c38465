"""Reads a generated table file on its own terms: comments skipped, top-level forms counted and
split. Prints "forms N", then one line per form: its head word, a tab, and the form's text as
written with "\\" as "\\\\" and each line feed as "\\n".

Usage: table_reader.py FILE
"""

import sys


def split_forms(text):
    forms = []
    depth = 0
    start = None
    in_string = False
    i = 0
    while i < len(text):
        c = text[i]
        if in_string:
            if c == "\\":
                i += 1
            elif c == '"':
                in_string = False
        elif c == ";":
            while i < len(text) and text[i] != "\n":
                i += 1
            continue
        elif c == '"':
            in_string = True
        elif c == "(":
            if depth == 0:
                start = i
            depth += 1
        elif c == ")":
            depth -= 1
            if depth < 0:
                sys.exit("table_reader: a ')' closes nothing at byte %d" % i)
            if depth == 0:
                forms.append(text[start:i + 1])
        elif depth == 0 and not c.isspace():
            sys.exit("table_reader: %r outside any form at byte %d" % (c, i))
        i += 1
    if depth != 0 or in_string:
        sys.exit("table_reader: the file ends inside a form")
    return forms


def head_word(form):
    word = form[1:].lstrip()
    end = 0
    while end < len(word) and not word[end].isspace() and word[end] not in "()":
        end += 1
    return word[:end]


def main():
    with open(sys.argv[1], "rb") as f:
        text = f.read().decode("utf-8")
    forms = split_forms(text)
    out = ["forms %d" % len(forms)]
    for form in forms:
        out.append(head_word(form) + "\t" + form.replace("\\", "\\\\").replace("\n", "\\n"))
    sys.stdout.write("\n".join(out) + "\n")


main()
