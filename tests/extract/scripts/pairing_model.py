#!/usr/bin/env python3
"""Model of the text pairing of an event script, for the pairing test.

Reads one command sequence a line (opcodes in decimal, 1 a text) and prints for each:
  the pairs "main:furigana" (furigana -1 for a lone text), then "|", the count of texts
  left unpaired, then "|", each text's role in command order (M a merged line's main,
  F its furigana, L a lone text, S skipped), then "|", the commands the writer counts.
"""
import sys


def roles(ops):
    texts = [i for i, op in enumerate(ops) if op == 1]
    pairs, role = [], {}
    # Texts alternate between opening a line and following one; a follower only joins
    # the line when it comes right after its opener.
    for n, i in enumerate(texts):
        if n % 2 == 0:
            if i + 1 < len(ops) and ops[i + 1] == 1:
                pairs.append((i + 1, i))
                role[i], role[i + 1] = "F", "M"
            else:
                pairs.append((i, -1))
                role[i] = "L"
        elif i not in role:
            role[i] = "S"
    merged = sum(1 for _, f in pairs if f >= 0)
    return pairs, [role[i] for i in texts], len(ops) - merged


def main():
    with open(sys.argv[1]) as f:
        for line in f:
            ops = [int(v) for v in line.split()]
            pairs, text_roles, counted = roles(ops)
            unpaired = text_roles.count("S")
            print("%s|%d|%s|%d" % (" ".join("%d:%d" % p for p in pairs), unpaired, "".join(text_roles), counted))


if __name__ == "__main__":
    main()
